#include "engine/render/renderer.hpp"
#include "pipeline/check/content_index.hpp"
#include "terrain/background/move_forever.hpp"

namespace quillon::pipeline {
namespace {

/// How wide what it shows is, in its own units; nothing when it shows nothing.
std::optional<float> shownWidth(const SBMoveForever& mover) {
    std::optional<engine::Bounds> shown;
    for (const Ref<engine::Renderer>& renderer :
         mover.componentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds bounds = renderer->bounds();
        if (bounds.size.x <= 0.0f) {
            continue;
        }
        shown = shown ? engine::Bounds::fromCorners(glm::min(shown->min(), bounds.min()),
                                                    glm::max(shown->max(), bounds.max()))
                      : bounds;
    }
    const float scale = std::abs(mover.transform().worldScale().x);
    if (!shown || scale == 0.0f) {
        return std::nullopt;
    }
    return shown->size.x / scale;
}

}  // namespace

void checkWrapWidths(const std::vector<ContentFile>& files) {
    // Told once, by the first file that shows it: those that include it would say it again.
    std::set<std::pair<int, int>> told;
    for (const ContentFile& file : files) {
        const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
        if (!root) {
            continue;
        }
        for (const Ref<SBMoveForever>& mover : root->componentsInChildren<SBMoveForever>(true)) {
            const std::optional<float> shown = shownWidth(*mover);
            // It wraps once its middle is half its width past the edge of the view.
            if (!shown || mover->width >= *shown - 0.05f ||
                !told.emplace(std::lround(*shown * 100.0f), std::lround(mover->width * 100.0f))
                     .second) {
                continue;
            }
            engine::log::error(
                "{}: {} is {:.1f} wide, but its width is {:g}: it wraps while it is still seen",
                file.name, mover->object().name(), *shown, mover->width);
        }
    }
}

}  // namespace quillon::pipeline
