#include "engine/render/culling.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/notify.hpp"

namespace engine {

Culling::Culling() {
    onPhase(Phase::Cull, [] { shared<Culling>().cull(); });
}

void Culling::add(Renderer& renderer) {
    renderer.slot_ = static_cast<int>(running_.size());
    running_.push_back(&renderer);
    newcomers_.emplace_back(renderer);
}

std::vector<Renderer*> Culling::takeNewcomers() {
    std::vector<Renderer*> taken;
    for (Renderer* renderer : newcomers_) {
        if (renderer && renderer->slot_ >= 0) {
            taken.push_back(renderer);
        }
    }
    newcomers_.clear();
    return taken;
}

void Culling::remove(Renderer& renderer) {
    running_.back()->slot_ = renderer.slot_;
    running_[renderer.slot_] = running_.back();
    running_.pop_back();
    renderer.slot_ = -1;
    if (!std::exchange(renderer.visible_, false)) {
        return;
    }
    for (View& view : views_) {
        std::erase_if(view.sightings,
                      [&](const Sighting& seen) { return seen.renderer == &renderer; });
    }
    if (!isEnding()) {
        announce(renderer);
    }
}

void Culling::cull() {
    renewViews();
    visibleCount_ = 0;
    std::vector<Ref<Renderer>> changed;
    for (Renderer* renderer : running_) {
        const bool seen = findSightings(*renderer);
        if (seen != renderer->visible_ || seen != renderer->believedVisible_) {
            changed.emplace_back(renderer);
        }
        renderer->visible_ = seen;
        visibleCount_ += seen ? 1 : 0;
    }
    // Only now, since listeners switch renderers on and off.
    for (const Ref<Renderer>& renderer : changed) {
        if (renderer && renderer->isRunning()) {
            announce(*renderer);
        }
    }
}

void Culling::renewViews() {
    const std::vector<Ref<Camera>> cameras = Camera::all();
    if (!std::ranges::equal(cameras, views_, {}, &Ref<Camera>::get,
                            [](const View& view) { return view.camera.get(); })) {
        views_.clear();
        for (const Ref<Camera>& camera : cameras) {
            views_.push_back({camera, camera->frustum(), {}});
        }
    }
    for (View& view : views_) {
        view.frustum = view.camera->frustum();
        view.sightings.clear();
    }
}

bool Culling::findSightings(Renderer& renderer) {
    const Bounds bounds = renderer.bounds();
    const int layer = renderer.object().layer();
    const Camera* onlyCamera = renderer.onlyCamera();
    bool seen = false;
    for (View& view : views_) {
        if (view.camera->cullingMask.contains(layer) && view.frustum.touches(bounds) &&
            (!onlyCamera || onlyCamera == view.camera)) {
            view.sightings.push_back({&renderer, bounds.center});
            seen = true;
        }
    }
    return seen;
}

void Culling::announce(Renderer& renderer) {
    // An inactive object hears at its first culling after it is back.
    if (renderer.object().isActive()) {
        renderer.believedVisible_ = renderer.visible_;
        Notify::visibilityChanged(renderer.object(), renderer.visible_);
    }
}

ENGINE_START_WITH_RUNTIME(Culling);

}  // namespace engine
