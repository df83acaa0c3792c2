/*
 * Implements three kinds of background item that show authored pictures: sprites set by frame
 * name, one frame cut into stacked slices, and a quad whose bounds move its sorting depth. The
 * first two take frames from a sprite sheet and pass a tint straight on to their renderers or
 * slices; the front sprite keeps its tint and writes it into the mesh when it starts. That start
 * also reads `defaultZ`, so whenGenerated() must have chosen the depth by then.
 */
#include "terrain/background/authored_sprites.hpp"

#include "animation/sprites/sprite.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "platform/storage/float_list.hpp"

namespace quillon {
// The first renderer speaks for all of them, since setColor() gives them one tint.
Color SBNamedSprite::getColor() const {
    return renderers.empty() ? Color::white() : renderers.front().renderer->color;
}

void SBNamedSprite::setColor(Color color) {
    for (const Renderer& entry : renderers) {
        entry.renderer->color = color;
    }
}

// An index outside the list throws. A renderer without a frame name keeps the sprite it already
// has.
void SBNamedSprite::refreshSprite(const Norvak::SpriteSheet& from, int index, bool regenerate) {
    const auto& [frameName, renderer] = renderers.at(index);
    if (frameName.empty()) {
        return;
    }
    const auto [frame, stored] = from.requireFrame(frameName);
    renderer->sprite = stored && !regenerate ? stored : frame->generateOrvexSprite(from);
    // A material set on the renderer wins; the sheet's only fills a gap.
    if (!renderer->sharedMaterial()) {
        renderer->setSharedMaterial(from.material);
    }
}

void SBNamedSprite::editorRefreshSprite(bool regenerate) {
    for (int index = 0; index < std::ssize(renderers); ++index) {
        refreshSprite(*sheet, index, regenerate);
    }
}

void SBNamedSprite::Renderer::describe(engine::TypeBuilder<Renderer>& type) {
    type.field("frameName", &Renderer::frameName).field("renderer", &Renderer::renderer);
}

void SBNamedSprite::describe(engine::TypeBuilder<SBNamedSprite>& type) {
    type.field("sheet", &SBNamedSprite::sheet).field("renderers", &SBNamedSprite::renderers);
}
ENGINE_REGISTER(SBNamedSprite);

Color SBSlicedSprite::getColor() const {
    return sprites.empty() ? Color::neutral() : sprites.front()->color;
}

void SBSlicedSprite::setColor(Color color) {
    for (const Ref<NVSprite>& slice : sprites) {
        slice->color = color;
    }
}

// A negative count acts as zero. Growing needs `sheet` to be set, as new slices are constructed
// from it.
void SBSlicedSprite::setCount(int wanted) {
    if (wanted == count()) {
        return;
    }
    for (; count() > std::max(wanted, 0); sprites.pop_back()) {
        engine::destroy(sprites.back()->object());
    }
    while (count() < wanted) {
        // The empty frame is only a placeholder until refreshFrames() below gives every slice its
        // cut.
        sprites.push_back(BaseSprite::construct(*sheet, Frame(), "sprite"));
        sprites.back()->transform().setParent(&transform(), engine::Transform::Keep::Local);
    }
    refreshFrames();
}

void SBSlicedSprite::refreshFrames() {
    if (sprites.empty() || !sheet) {
        return;
    }
    // Texel y grows downwards while the slices are stacked upwards, so the cutting starts at the
    // frame's bottom edge. A frame from y 0 to 90 in three slices gives 60 to 90 at height 0, then
    // 30 to 60 at 30 texels, then 0 to 30 at 60 texels.
    const Frame whole = *sheet->requireFrame(frameName).frame;
    const float texels = (whole.bottomRight.y - whole.topLeft.y) / static_cast<float>(count());
    float below = 0.0f;
    for (const Ref<NVSprite>& sprite : sprites) {
        const float bottom = whole.bottomRight.y - below;
        sprite->setFrame({{whole.topLeft.x, bottom - texels}, {whole.bottomRight.x, bottom}});
        sprite->anchor = {0.0f, -0.5f};
        sprite->transform().setLocalPosition({0.0f, below * unitsPerTexel, 0.0f});
        below += texels;
    }
}

void SBSlicedSprite::resetForEditor() {
    OrvexExtensionMethods::RemoveAllChildren(transform());
    // The slices were among the removed children, so the list must not go on referring to them.
    sprites.clear();
}

void SBSlicedSprite::describe(engine::TypeBuilder<SBSlicedSprite>& type) {
    type.field("frameName", &SBSlicedSprite::frameName)
        .field("sheet", &SBSlicedSprite::sheet)
        .field("sprites", &SBSlicedSprite::sprites);
}
ENGINE_REGISTER(SBSlicedSprite);

engine::MeshRenderer& SBFrontSprite::renderer() const {
    return *component<engine::MeshRenderer>();
}

// An existing mesh is kept, so calling this again at the start costs nothing. The quad is white
// because whenStarted() fills in the tint.
void SBFrontSprite::prepare() {
    if (renderer().mesh) {
        return;
    }
    Rect area = sprite->localRect();
    // A rate of 0.5 moves a picture 2 units wide by 1 unit.
    area.x += centerShiftRate.x * area.width;
    area.y += centerShiftRate.y * area.height;
    renderer().mesh = engine::createAsset<engine::Mesh>();
    renderer().mesh->addQuad(area, sprite->uvRect(), Color::white());
}

void SBFrontSprite::setUnprepared() {
    renderer().mesh = nullptr;
}

int SBFrontSprite::stateCount() const {
    return ZList ? static_cast<int>(ZList->data.size()) : 0;
}

// Needs a state below stateCount(), which is zero without a `ZList`.
std::string SBFrontSprite::getStateName(int state) const {
    return fmt::format("Z: {}", ZList->data.at(state));
}

void SBFrontSprite::whenGenerated(const BackgroundItem& item) {
    // A negative state keeps the authored `defaultZ`; one past the end of the list throws.
    if (ZList && item.state >= 0) {
        defaultZ = ZList->data.at(item.state);
    }
}

void SBFrontSprite::whenStarted() {
    prepare();
    const Ref<engine::Mesh> mesh = renderer().ownMesh();
    // The world distance is divided by the scale because mesh bounds are local. For `defaultZ`
    // 0.05, an item at z 1 with scale 2 gets -0.475.
    const float toSortDepth = (defaultZ - transform().position().z) / transform().worldScale().z;
    // The bounds only ever move towards lower z: an item already at z 0 would get 0.05 and stays
    // at 0. A zero scale gives no finite distance and also ends as 0.
    const float reach = std::isfinite(toSortDepth) ? std::min(toSortDepth, 0.0f) : 0.0f;
    const engine::Bounds flat = mesh->bounds();
    mesh->setBounds({engine::toVec3(flat.center, reach), engine::toVec3(flat.size, 2.0f * reach)});
    mesh->fillColors(color);
}

void SBFrontSprite::describe(engine::TypeBuilder<SBFrontSprite>& type) {
    type.field("sprite", &SBFrontSprite::sprite)
        .field("color", &SBFrontSprite::color)
        .field("ZList", &SBFrontSprite::ZList)
        .field("defaultZ", &SBFrontSprite::defaultZ)
        .field("centerShiftRate", &SBFrontSprite::centerShiftRate);
}
ENGINE_REGISTER(SBFrontSprite);

}  // namespace quillon
