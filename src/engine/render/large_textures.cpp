/*
 * Releases the device copies of large textures that no running renderer uses, and brings in those
 * that are wanted. `prepare` gathers the textures through `usedBy`, lets the idle ones go first
 * and then asks for the rest. It judges by `onDevice_`, which is filled and emptied through `add`
 * and `remove`.
 */
#include "engine/render/large_textures.hpp"

#include <algorithm>

#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

// The comparison is strict, so 2000 by 1000 pixels, exactly 2e6, is not yet large.
constexpr float largePixelCount = 2e6f;

}  // namespace

bool LargeTextures::isLarge(const Texture& texture) {
    const Vec2 pixels = texture.size() * texture.density;
    return pixels.x * pixels.y > largePixelCount;
}

void LargeTextures::prepare(std::span<Renderer* const> started,
                            std::span<Renderer* const> running) {
    // Where the new renderers need nothing more, idle textures are not released either; they stay
    // until a call that finds one missing.
    if (std::ranges::all_of(usedBy(started),
                            [this](const Texture* used) { return onDevice_.contains(used); })) {
        return;
    }
    const auto wanted = usedBy(running);
    std::erase_if(onDevice_, [&](const auto& entry) {
        const bool idle = !wanted.contains(entry.first);
        if (idle) {
            entry.second->release();
        }
        return idle;
    });
    // Decoding is started for every missing texture before the first is asked for below.
    for (Texture* texture : wanted) {
        if (!onDevice_.contains(texture)) {
            texture->startDecoding();
        }
    }
    for (Texture* texture : wanted) {
        texture->onDevice().bind(0, {texture->repeat, texture->smooth, texture->mipmaps});
    }
}

std::set<Texture*, std::less<>> LargeTextures::usedBy(std::span<Renderer* const> renderers) {
    std::set<Texture*, std::less<>> used;
    const auto note = [&](Texture* texture) {
        if (texture && isLarge(*texture)) {
            used.insert(texture);
        }
    };
    for (const Renderer* renderer : renderers) {
        // One that sleeps while unseen may have nothing to draw yet.
        for (const Material* material : renderer->materials) {
            note(material ? material->mainTexture.get() : nullptr);
        }
        // A trial draw finds textures that reach the list without a material, such as a ribbon's
        // sprite.
        trial_.clear();
        renderer->draw(trial_);
        for (const DrawList::Batch& batch : trial_.batches()) {
            note(batch.paint.texture);
        }
    }
    return used;
}

}  // namespace engine
