#pragma once

#include "engine/render/culling.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/drawing.hpp"

namespace engine {

/// What was asked to be drawn in one frame, apart from the renderers.
struct FrameRequests {
    std::vector<drawing::MeshDraw> meshes;
    std::vector<drawing::MeshDraw> overlays;
    /// See `screen::foldShade`.
    bool foldShade = false;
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

    /// Where the picture is cut in two, so that the first part can be kept from one frame to the
    /// next: before the batch `batch`, which falls in the pass `pass` (that part begins it), and
    /// before the vertex and the index of those numbers. A pass number past the last is no pass.
    struct Cut {
        std::size_t pass = 0;
        std::size_t batch = 0;
        std::size_t vertex = 0;
        std::size_t index = 0;
    };

    /// The picture points into its arguments, and into the scene: use it before those change.
    /// With `cutBelow`, it is cut before the first of the cameras' renderers and meshes whose
    /// sorting order is that or more, or else before the overlays; not where a camera filters
    /// the picture.
    void compose(const std::vector<Culling::View>& views, const FrameRequests& requests,
                 std::optional<int> cutBelow = std::nullopt);

    const DrawList& list() const { return list_; }
    const std::vector<Pass>& passes() const { return passes_; }
    const std::optional<Cut>& cut() const { return cut_; }
    /// Its sparing plan may paint a plain shade laid over the whole screen into what lies
    /// beneath it (`screen::foldShade`).
    bool foldsShade() const { return foldsShade_; }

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

    void addView(const Culling::View& view, const std::vector<drawing::MeshDraw>& meshes,
                 std::optional<int> cutBelow);
    void collectEntries(const Culling::View& view, const std::vector<drawing::MeshDraw>& meshes);
    void addFilter(const Material& material);
    void addOverlays(const FrameRequests& requests);
    void addMesh(const drawing::MeshDraw& draw);
    void finishPass(Pass pass);
    void cutHere();

    DrawList list_;
    std::vector<Pass> passes_;
    std::vector<Entry> entries_;
    std::optional<Cut> cut_;
    bool foldsShade_ = false;
};

}  // namespace engine
