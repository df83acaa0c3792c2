/*
 * Turns the views and requests of a frame into one draw list and the passes that split it. For
 * each running camera the renderers and meshes in view are gathered, sorted into painting order
 * and drawn into the list, and the pass is closed; the camera's filter and, at the end, the
 * overlays follow as passes of their own. Content goes in before `finishPass`, which ends the pass
 * at the batches closed so far. The entries are rebuilt for each view, while list, passes and cut
 * span the frame.
 */
#include "engine/render/picture.hpp"

#include <algorithm>
#include <limits>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/screen.hpp"

namespace engine {
namespace {

constexpr int beforeAllOrders = std::numeric_limits<int>::min();
/// Meshes drawn for one frame follow the renderers that they tie with.
constexpr std::int64_t firstMeshSequence = std::numeric_limits<int>::max();

}  // namespace

void Picture::compose(const std::vector<Culling::View>& views, const FrameRequests& requests,
                      std::optional<int> cutBelow) {
    list_.clear();
    passes_.clear();
    cut_.reset();
    foldsShade_ = requests.foldShade;
    for (const Culling::View& view : views) {
        if (view.camera && view.camera->isRunning()) {
            addView(view, requests.meshes, cutBelow);
        }
    }
    if (cutBelow && !cut_) {
        cutHere();
    }
    addOverlays(requests);
    // A filter replaces what was painted before it, so the part below the cut could not be kept by
    // itself.
    if (std::ranges::any_of(passes_, &Pass::filtersPicture)) {
        cut_.reset();
    }
}

void Picture::addView(const Culling::View& view, const std::vector<drawing::MeshDraw>& meshes,
                      std::optional<int> cutBelow) {
    collectEntries(view, meshes);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        // The sequence settles ties, since `std::sort` gives equal entries no fixed order.
        return a.depthKey != b.depthKey ? a.depthKey < b.depthKey : a.sequence < b.sequence;
    });
    for (const Entry& entry : entries_) {
        // With `cutBelow` 10, orders 0, 10 and 20 are cut before the 10. The first such entry over
        // all cameras counts.
        if (cutBelow && !cut_ && entry.sortingOrder >= *cutBelow) {
            cutHere();
        }
        if (entry.renderer) {
            entry.renderer->draw(list_);
        } else {
            addMesh(*entry.mesh);
        }
    }

    const Camera& camera = *view.camera;
    const bool keepsDepth = camera.clear == Camera::Clear::Nothing;
    const bool keepsColor = keepsDepth || camera.clear == Camera::Clear::DepthOnly;
    finishPass({.viewProjection = camera.projection() * camera.viewMatrix(),
                .viewport = camera.viewport,
                .clearColor = keepsColor ? std::nullopt : std::optional(camera.backgroundColor),
                .clearDepth = !keepsDepth});
    if (camera.postMaterial) {
        addFilter(*camera.postMaterial);
    }
}

void Picture::collectEntries(const Culling::View& view,
                             const std::vector<drawing::MeshDraw>& meshes) {
    entries_.clear();
    const Vec3 forward = view.camera->transform().forward();
    const auto add = [&](Entry entry, const Material* material, const Vec3& center) {
        // Without the camera's own position, which would round the finest gaps in depth away.
        const double depth = double{center.x} * forward.x + double{center.y} * forward.y +
                             double{center.z} * forward.z;
        entry.queue = material ? material->renderQueue() : Material::transparentQueue;
        const bool opaque = entry.queue <= Material::lastOpaqueQueue;
        // Opaque entries ignore their sorting order and go first.
        entry.sortingOrder = opaque ? beforeAllOrders : entry.sortingOrder;
        // Opaque things go near to far, so that depth can hide what lies behind; the others far to
        // near, to blend over it. Depths 2 and 5 give keys 2 and 5, or -2 and -5. A NaN key would
        // break the sort, hence 0.
        entry.depthKey = std::isnan(depth) ? 0.0 : (opaque ? depth : -depth);
        entries_.push_back(entry);
    };

    for (const auto& [renderer, center] : view.sightings) {
        // The first material alone decides the queue; with none the renderer counts as
        // transparent.
        add({renderer->sortingOrder, 0, 0.0, renderer->instanceId(), renderer, nullptr},
            renderer->materials.empty() ? nullptr : renderer->materials.front().get(), center);
    }
    std::int64_t sequence = firstMeshSequence;
    for (const drawing::MeshDraw& draw : meshes) {
        if (!draw.mesh || !view.camera->cullingMask.contains(draw.layer)) {
            continue;
        }
        const Bounds bounds = draw.mesh->bounds().transformed(draw.matrix);
        if (view.frustum.touches(bounds)) {
            add({draw.sortingOrder, 0, 0.0, ++sequence, nullptr, &draw}, draw.material,
                bounds.center);
        }
    }
}

void Picture::addFilter(const Material& material) {
    // From -1 to 1 both ways fills the viewport without a camera. White is divided by the shader's
    // colour scale, so 2 gives 0.5.
    list_.addQuad({&material}, Mat4(), {-1.0f, -1.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 1.0f},
                  Color::white() / (material.shader ? material.shader->source().colorScale : 1.0f));
    finishPass({.clearColor = Color::black(), .clearDepth = true, .filtersPicture = true});
}

void Picture::addOverlays(const FrameRequests& requests) {
    const Vec2 size = screen::size();
    for (const drawing::MeshDraw& overlay : requests.overlays) {
        addMesh(overlay);
        // Puts the origin at the lower left, in the units of the screen's size. Nothing is
        // cleared, so each overlay lies over the picture.
        finishPass({.viewProjection = glm::ortho(0.0f, size.x, 0.0f, size.y)});
    }
}

void Picture::addMesh(const drawing::MeshDraw& draw) {
    if (draw.mesh) {
        list_.addMesh(*draw.mesh, draw.matrix, {&draw.material, 1}, &draw.values, draw.texture);
    }
}

// Closing the batches keeps one from spanning the cut. The pass number is that of the pass still
// being filled.
void Picture::cutHere() {
    cut_ = Cut{.pass = passes_.size(),
               .batch = list_.closeBatches(),
               .vertex = list_.vertices().size(),
               .index = list_.indices().size()};
}

void Picture::finishPass(Pass pass) {
    pass.batchEnd = list_.closeBatches();
    passes_.push_back(pass);
}

}  // namespace engine
