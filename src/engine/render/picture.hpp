#pragma once

#include "engine/render/culling.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/drawing.hpp"

namespace engine {

/// What was asked to be drawn in one frame, apart from the renderers.
struct FrameRequests {
    std::vector<drawing::MeshDraw> meshes;
    std::vector<drawing::MeshDraw> overlays;
};

/// A whole frame, sorted and batched: all that there is to drawing it but the GL calls.
class Picture {
public:
    /// A run of batches that are drawn from one point of view.
    struct Pass {
        Mat4 viewProjection;
        Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
        std::optional<Color> clearColor;
        bool clearDepth = false;
        /// Its batches take what has been drawn so far as their texture, and replace it.
        bool filtersPicture = false;
        std::size_t batchEnd = 0;
    };

    /// The picture points into its arguments, and into the scene: use it before those change.
    void compose(const std::vector<Culling::View>& views, const FrameRequests& requests);

    const DrawList& list() const { return list_; }
    const std::vector<Pass>& passes() const { return passes_; }

private:
    /// A renderer or a mesh, with its place in the order of painting.
    struct Entry {
        int sortingOrder;
        int queue;
        double depthKey;
        std::int64_t sequence;
        const Renderer* renderer;
        const drawing::MeshDraw* mesh;
    };

    void addView(const Culling::View& view, const std::vector<drawing::MeshDraw>& meshes);
    void collectEntries(const Culling::View& view, const std::vector<drawing::MeshDraw>& meshes);
    void addFilter(const Material& material);
    void addOverlays(const FrameRequests& requests);
    void addMesh(const drawing::MeshDraw& draw);
    void finishPass(Pass pass);

    DrawList list_;
    std::vector<Pass> passes_;
    std::vector<Entry> entries_;
};

}  // namespace engine
