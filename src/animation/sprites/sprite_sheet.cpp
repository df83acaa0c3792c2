/*
 * Looks up an atlas's frames by name, converts texels to texture coordinates and passes sprites on
 * to the shared batcher. The lists of frames, sprites and keys run in parallel and are what gets
 * described; the lookup table and the multiplier are derived from them and the material on
 * loading. After a change to the lists or the texture, initData() or refreshUvMultiplier() has to
 * run again.
 */
#include "animation/sprites/sprite_sheet.hpp"

#include "animation/sprites/sprite_batcher.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace quillon::Norvak {

void SpriteSheet::refreshUvMultiplier() {
    // Texel rows count downwards and v upwards, hence the minus here and the 1 added in
    // multiplyUv(). In an atlas of 512 by 256, texel (128, 64) becomes (0.25, 0.75).
    uvMultiplayer = Vec2(1.0f, -1.0f) / material->mainTexture->size();
}

// Too few keys throw, and of two equal keys the later one wins. Sprites are left out unless there
// is one for each frame.
void SpriteSheet::initData(const std::vector<std::shared_ptr<Frame>>& frameList,
                           const std::vector<std::string>& keyList) {
    const bool hasSprites = orvexSprites.size() == frameList.size();
    data_.clear();
    for (std::size_t i = 0; i < frameList.size(); ++i) {
        data_[keyList.at(i)] = {frameList[i], hasSprites ? orvexSprites[i] : nullptr};
    }
}

SpriteSheet::FrameData SpriteSheet::getFrameData(std::string_view name) const {
    auto found = data_.find(name);
    if (found == data_.end()) {
        // The exact name goes first, so "hero" finds "hero.png" only if there is no "hero".
        found = data_.find(std::string(name).append(frameExtension));
    }
    return found == data_.end() ? FrameData() : found->second;
}

SpriteSheet::FrameData SpriteSheet::requireFrame(std::string_view name) const {
    FrameData found = getFrameData(name);
    if (!found.frame) {
        throw std::runtime_error(fmt::format("{} has no frame \"{}\"", logName(), name));
    }
    return found;
}

std::string SpriteSheet::findFrameName(const Frame& frame) const {
    return findFrameName(frame, frames, keys);
}

// Skips null frames and returns the first match, with its extension if the key has one.
std::string SpriteSheet::findFrameName(const Frame& frame,
                                       const std::vector<std::shared_ptr<Frame>>& frameList,
                                       const std::vector<std::string>& keyList) {
    for (std::size_t i = 0; i < frameList.size(); ++i) {
        if (frameList[i] && *frameList[i] == frame) {
            return keyList.at(i);
        }
    }
    return {};
}

int SpriteSheet::Layer() const {
    return material ? material->renderQueue() - engine::Material::transparentQueue : 0;
}

// Changes the material itself, so everything drawn with it moves along. Layer -5 lies 5 below the
// transparent queue.
void SpriteSheet::setLayer(int layer) {
    if (material && layer != Layer()) {
        material->setRenderQueue(engine::Material::transparentQueue + layer);
    }
}

void SpriteSheet::AddSprite(BaseSprite& sprite, int pictureCount) {
    engine::shared<SpriteBatcher>().add(*this, sprite, pictureCount);
}

Ref<engine::Object> SpriteSheet::assetPart(std::string_view name) {
    // These two names win over frames with the same key.
    if (name == "material") {
        return material;
    }
    if (name == "texture") {
        return material->mainTexture;
    }
    return getFrameData(name).orvexSprite;
}

void SpriteSheet::whenLoaded() {
    if (material) {
        refreshUvMultiplier();
    }
    initData(frames, keys);
}

void SpriteSheet::describe(engine::TypeBuilder<SpriteSheet>& type) {
    type.field("uvMultiplayer", &SpriteSheet::uvMultiplayer)
        .field("material", &SpriteSheet::material)
        .field("frames", &SpriteSheet::frames)
        .field("orvexSprites", &SpriteSheet::orvexSprites)
        .field("keys", &SpriteSheet::keys)
        .field("orvexSpriteAlignment", &SpriteSheet::orvexSpriteAlignment)
        .field("z", &SpriteSheet::z)
        .field("version", &SpriteSheet::version);
}
ENGINE_REGISTER(SpriteSheet);

}  // namespace quillon::Norvak
