#pragma once

#include <span>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// Keeps the running renderers, and works out each frame which camera sees which.
class Culling {
public:
    struct Sighting {
        const Renderer* renderer;  ///< Taken off the list when it stops running.
        Vec3 center;
    };
    struct View {
        Ref<Camera> camera;
        Frustum frustum;
        std::vector<Sighting> sightings;
    };

    Culling();

    void add(Renderer& renderer);
    void remove(Renderer& renderer);

    /// One for each camera, in drawing order, as of the last culling.
    const std::vector<View>& views() const { return views_; }
    int visibleCount() const { return visibleCount_; }
    void cull();

    std::span<Renderer* const> running() const { return running_; }
    /// Those that have started to run since the last call, and still do.
    std::vector<Renderer*> takeNewcomers();

private:
    void renewViews();
    bool findSightings(Renderer& renderer);
    static void announce(Renderer& renderer);

    std::vector<Renderer*> running_;
    std::vector<Ref<Renderer>> newcomers_;
    std::vector<View> views_;
    int visibleCount_ = 0;
};

}  // namespace engine
