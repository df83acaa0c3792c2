#pragma once

#include <span>
#include <unordered_map>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Mesh;

/// Keeps the running renderers, and works out each frame which camera sees which.
///
/// A renderer that tells of its new bounds, and has kept still for a few frames, goes into an
/// index of boxes by place, and costs nothing until a camera comes near or it changes. The rest
/// are looked at every frame.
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
    /// Its bounds may have changed since it was last culled.
    void touch(Renderer& renderer);
    /// For the renderers that the index holds with this mesh.
    void meshChanged(const Mesh& mesh);
    /// Called at each culling with its views before any renderer is judged, so that what leaves
    /// its drawings behind while no camera is near can bring them up to date first.
    void watchViews(void (*watcher)(const std::vector<View>& views)) {
        viewWatchers_.push_back(watcher);
    }

    /// One for each camera, in drawing order, as of the last culling.
    const std::vector<View>& views() const { return views_; }
    int visibleCount() const { return visibleCount_; }
    void cull();

    std::span<Renderer* const> running() const { return running_; }
    /// Those that have started to run since the last call, and still do.
    std::vector<Renderer*> takeNewcomers();
    /// How many of the running renderers wait in the index.
    int settledCount() const;

private:
    enum class Kind : std::uint8_t { Polled, Restless, Settled };

    /// What is known of the running renderer in the same slot of `running_`.
    struct Entry {
        Bounds bounds;
        int layer = 0;
        Kind kind = Kind::Polled;
        bool dirty = true;
        int quietFrames = 0;
        int slab = -1;
        int leaf = -1;
        int place = -1;  ///< In its list, or in its leaf.
        unsigned seenIn = 0;
        Ref<Mesh> watchedMesh;
        const Mesh* watchedKey = nullptr;  ///< The same, also once it is gone.
    };

    struct Box {
        Vec3 min{infinity};
        Vec3 max{-infinity};

        void enclose(const Box& other);
        Bounds bounds() const { return Bounds::fromCorners(min, max); }
    };

    /// The settled renderers of one band of depth, in columns by x under a tree of boxes.
    struct Slab {
        int firstColumn = 0;
        int columns = 0;  ///< A power of two.
        std::vector<std::vector<int>> members;
        std::vector<Box> boxes;  ///< 1 is the root, and the columns start at `columns`.
        LayerMask layers = 0;
    };

    void renewViews();
    void refresh(int slot);
    bool findSightings(Renderer& renderer, const Entry& entry);
    void searchSlab(const Slab& slab, View& view);
    static void announce(Renderer& renderer);

    void settle(int slot);
    void unsettle(int slot);
    void placeInSlab(int slot);
    void takeFromSlab(int slot);
    void growSlab(Slab& slab, int column);
    std::vector<int>& listOf(Kind kind) { return kind == Kind::Polled ? polled_ : restless_; }
    void leaveList(int slot);
    void moveSlot(int from, int to);

    std::vector<Renderer*> running_;
    std::vector<Entry> entries_;
    std::vector<int> polled_;
    std::vector<int> restless_;
    std::vector<Slab> slabs_;
    std::unordered_multimap<const Mesh*, Renderer*> meshUsers_;
    std::vector<Renderer*> settledInSight_;  ///< As of the last culling.
    std::vector<Renderer*> settledInSightBefore_;
    std::vector<int> settling_;
    std::vector<Ref<Renderer>> newcomers_;
    std::vector<View> views_;
    std::vector<Ref<Camera>> cameras_;  ///< Scratch room for renewing the views.
    std::vector<Ref<Renderer>> changed_;
    std::vector<void (*)(const std::vector<View>&)> viewWatchers_;
    unsigned pass_ = 0;
    int visibleCount_ = 0;
};

}  // namespace engine
