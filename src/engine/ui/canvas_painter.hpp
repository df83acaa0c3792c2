#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// Draws one canvas as one mesh, and rebuilds it only when a graphic has changed. The canvas adds
/// it to its object. The mesh lies in the space of the outermost canvas that holds it, so that a
/// part of a screen moved onto a canvas of its own, for a sorting order of its own, is reckoned as
/// before and shows the same pixels.
class CanvasPainter : public MeshRenderer {
public:
    /// A graphic that is switched on, with all that the tree above it adds.
    struct Placed {
        Ref<Graphic> graphic;
        Mat4 matrix;
        Color color;
        std::optional<Rect> window;  ///< What the masks leave, in the space of the mesh.
        int version = 0;

        bool operator==(const Placed&) const = default;
    };

    Ref<Camera> camera;

    /// Runs the arrangers, and then brings the mesh up to date.
    void paint();
    Ref<Graphic> graphicAt(Vec2 pixel) const;
    int rebuildCount() const { return rebuildCount_; }
    Camera* onlyCamera() const override { return camera; }
    Bounds bounds() const override;
    void draw(DrawList& list) const override;

private:
    const Transform& space() const;
    void rebuild();
    void append(const Placed& placed);

    /// Where its graphics paint opaquely, in the space of the mesh and its triangles' indices.
    std::vector<DrawList::Cover> covers_;
    std::vector<Placed> placed_;
    std::vector<Placed> collected_;  ///< Scratch room for the next frame's.
    int rebuildCount_ = 0;
};

}  // namespace engine::ui
