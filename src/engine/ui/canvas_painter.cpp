/*
 * Draws the graphics of a canvas as one mesh and finds the one under a pixel. `paint` first lets
 * the arrangers run, then walks down the tree and lists each visible graphic with the matrix,
 * color and window it inherits. The mesh is rebuilt only if that list differs from the last one,
 * so whatever affects the picture has to show up in a `Placed`. Vertices are in the space of the
 * outermost canvas, and `draw` takes them to the world. Pointer searches walk the tree itself, in
 * the reverse of the drawing order.
 */
#include "engine/ui/canvas_painter.hpp"

#include <algorithm>
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

namespace {

using Placed = CanvasPainter::Placed;

/// A canvas inside this one looks after itself.
bool belongsToCanvas(const Transform& child) {
    // The object's own switch is enough, as the walks come from above and do not pass a
    // switched-off object.
    return child.object().activeSelf() && !child.component<Canvas>();
}

template <class T, class Visit>
void forEachEnabled(const SceneObject& object, Visit visit) {
    // Goes by index and reads the list anew at each step, as a visit may add components and move
    // the list.
    for (std::size_t i = 0; i < object.allComponents().size(); ++i) {
        Component* component = object.allComponents()[i];
        if (auto* match = component->enabled() ? dynamic_cast<T*>(component) : nullptr) {
            visit(*match);
        }
    }
}

// Children go first, so an arranger finds everything below it already arranged.
void arrange(const Transform& node) {
    for (int i = 0; i < node.childCount(); ++i) {
        if (belongsToCanvas(node.child(i))) {
            arrange(node.child(i));
        }
    }
    forEachEnabled<Arranger>(node.object(), [](Arranger& arranger) { arranger.arrange(); });
}

// A negative scale swaps the corners, so they are put in order again: 0 to 2 scaled by -1 becomes
// -2 to 0.
Rect spanned(const Mat4& matrix, const Rect& area) {
    const Vec2 a = transformPoint(matrix, toVec3(area.min()));
    const Vec2 b = transformPoint(matrix, toVec3(area.max()));
    return Rect::fromCorners(glm::min(a, b), glm::max(a, b));
}

// Areas that do not meet give an empty rectangle rather than a negative one: 0 to 2 and 5 to 8
// give 5 to 5.
Rect common(const Rect& a, const Rect& b) {
    const Vec2 lower = glm::max(a.min(), b.min());
    return Rect::fromCorners(lower, glm::max(lower, glm::min(a.max(), b.max())));
}

void applyControl(Selectable& control, Placed& inherited) {
    // Moves the swell on by a frame, so it is to be called once for each paint.
    if (const float swell = control.advanceSwell(time::unscaledDelta()); swell != 1.0f) {
        const Vec3 center = toVec3(control.box().rect().center());
        // Scales about the center: at 10 with a swell of 1.1, the shift of -1 and the scaled 11
        // add up to 10 again. Only the drawing swells; the transform, and so the pointer hits,
        // stay as they were.
        inherited.matrix *= compose(center * (1.0f - swell), Quat(), Vec3(swell));
    }
    if (control.disabledTint != Color::white() && !control.isInteractable()) {
        inherited.color *= control.disabledTint;
    }
}

// `inherited` is a copy, so what one branch does to it cannot reach its siblings. Groups and
// controls must be applied before the graphics of the same object are listed.
void collect(const Transform& node, Placed inherited, std::vector<Placed>& list) {
    SceneObject& object = node.object();
    forEachEnabled<Group>(object, [&](Group& group) { inherited.color.a *= clamp01(group.alpha); });
    // Nothing below can show, so the whole branch is skipped.
    if (inherited.color.a <= 0.0f) {
        return;
    }
    forEachEnabled<Selectable>(object,
                               [&](Selectable& control) { applyControl(control, inherited); });
    forEachEnabled<Graphic>(object, [&](Graphic& graphic) {
        Placed placed = inherited;
        placed.graphic = graphic;
        placed.color *= graphic.color();
        // Part of the comparison in `paint`, so that a graphic which changes its drawing without
        // moving still causes a rebuild.
        placed.version = graphic.drawing(graphic.box().rect()).version;
        if (placed.color.a > 0.0f) {
            list.push_back(std::move(placed));
        }
    });
    // Comes after the object's own graphics, which are therefore not cut by its own mask. A mask
    // inside another can only narrow the window.
    forEachEnabled<Mask>(object, [&](Mask&) {
        const Rect own = spanned(inherited.matrix, Box::of(object).rect());
        inherited.window = inherited.window ? common(*inherited.window, own) : own;
    });

    for (const Transform* child : node.children()) {
        if (belongsToCanvas(*child)) {
            Placed below = inherited;
            // Built from local values rather than world ones, so moving the outermost canvas with
            // its camera leaves the list equal and the mesh as it is.
            below.matrix *=
                compose(child->localPosition(), child->localRotation(), child->localScale());
            collect(*child, std::move(below), list);
        }
    }
}

bool covers(const Box& box, Vec2 pixel) {
    const Vec3 scale = box.transform().worldScale();
    // A box flattened to zero has no way back from world to local space, so the scale is checked
    // before `screenToLocal` runs.
    return scale.x != 0.0f && scale.y != 0.0f && box.rect().contains(box.screenToLocal(pixel));
}

Ref<Graphic> topmost(const Transform& node, Vec2 pixel) {
    SceneObject& object = node.object();
    bool reachable = true;
    forEachEnabled<Group>(object, [&](Group& group) { reachable &= group.takesPointer; });
    forEachEnabled<Mask>(object, [&](Mask&) { reachable &= covers(Box::of(object), pixel); });
    if (!reachable) {
        return nullptr;
    }
    // Children are drawn over their parent and later ones over earlier ones, so the last child is
    // asked first and the object itself last.
    for (int i = node.childCount() - 1; i >= 0; --i) {
        if (Ref<Graphic> hit =
                belongsToCanvas(node.child(i)) ? topmost(node.child(i), pixel) : nullptr) {
            return hit;
        }
    }
    Ref<Graphic> hit;
    forEachEnabled<Graphic>(object, [&](Graphic& graphic) {
        if (graphic.takesPointer && covers(graphic.box(), pixel)) {
            // A later graphic overwrites an earlier one, as it is drawn on top.
            hit = graphic;
        }
    });
    return hit;
}

struct Corner {
    Vec3 position;
    Vec2 uv;
};

/// Keeps the part of a convex outline on one side of a line: above `limit` if `side` is 1.
void cut(std::vector<Corner>& outline, int axis, float limit, float side) {
    // The two lists trade places, and keep their room for the next cut.
    thread_local std::vector<Corner> kept;
    // An outline wholly outside ends up empty, and further cuts leave it so.
    kept.clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Corner& from = outline[i];
        const Corner& to = outline[(i + 1) % outline.size()];
        const float fromDepth = (from.position[axis] - limit) * side;
        const float toDepth = (to.position[axis] - limit) * side;
        if (fromDepth >= 0.0f) {
            kept.push_back(from);
        }
        if ((fromDepth < 0.0f) != (toDepth < 0.0f)) {
            // The signs differ, so the divisor cannot be zero. From -2 to 6 the line is met at -2
            // / -8, a quarter of the way, and the texture coordinates are cut at the same point.
            const float t = fromDepth / (fromDepth - toDepth);
            kept.push_back({lerp(from.position, to.position, t), lerp(from.uv, to.uv, t)});
        }
    }
    std::swap(outline, kept);
}

void outlineOf(const Quad& quad, const Placed& placed, std::vector<Corner>& outline) {
    outline.clear();
    // Goes round the quad from the lower left corner, since `cut` and the triangle fan both need
    // neighbors in order.
    for (const Vec2& at : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        outline.push_back(
            {transformPoint(placed.matrix, toVec3(quad.area.min() + quad.area.size() * at)),
             quad.uv.min() + quad.uv.size() * at});
    }
    // The window is in the same space as the transformed corners, so the cuts come after the
    // matrix. Each of the four can add a corner to the quad, up to 8.
    for (int axis = 0; placed.window && axis < 2; ++axis) {
        cut(outline, axis, placed.window->min()[axis], 1.0f);
        cut(outline, axis, placed.window->max()[axis], -1.0f);
    }
}

/// The fading that groups above the canvas bring.
float alphaFromAbove(const Transform& root) {
    float alpha = 1.0f;
    // Starts above the canvas, as `collect` applies the groups on the canvas object itself.
    for (Ref<Transform> node = root.parent(); node; node = node->parent()) {
        forEachEnabled<Group>(node->object(), [&](Group& group) { alpha *= group.alpha; });
    }
    return alpha;
}

/// From the space of the canvas that a canvas draws in into its own, multiplied on the way down as
/// `collect` does.
Mat4 matrixFrom(const Transform& space, const Transform& own) {
    thread_local std::vector<const Transform*> path;
    path.clear();
    // `space` itself is left out, so an outermost canvas gets the identity matrix.
    for (const Transform* node = &own; node && node != &space; node = node->parent()) {
        path.push_back(node);
    }
    Mat4 matrix(1.0f);
    for (auto node = path.rbegin(); node != path.rend(); ++node) {
        matrix *=
            compose((*node)->localPosition(), (*node)->localRotation(), (*node)->localScale());
    }
    return matrix;
}

}  // namespace

void CanvasPainter::paint() {
    arrange(transform());
    std::vector<Placed>& now = collected_;
    now.clear();
    collect(transform(),
            {.matrix = matrixFrom(space(), transform()),
             .color = Color::white().withAlpha(alphaFromAbove(transform()))},
            now);
    // The first paint builds even when nothing was collected, as two empty lists would compare
    // equal.
    if (now != placed_ || rebuildCount_ == 0) {
        // The old list becomes the room for the next collection.
        std::swap(placed_, now);
        rebuild();
    }
}

Bounds CanvasPainter::bounds() const {
    // Its own place is read too: a transform tells of its moves, and of those above it, only once
    // it has been read since the last.
    static_cast<void>(transform().localToWorld());
    return (mesh ? mesh->bounds() : Bounds()).transformed(space().localToWorld());
}

void CanvasPainter::draw(DrawList& list) const {
    if (!mesh) {
        return;
    }
    const std::size_t first = list.indices().size();
    const Mat4& toWorld = space().localToWorld();
    list.addMesh(*mesh, toWorld, materials, &values);
    // Only where every triangle went into the list in order do the covers' indices hold there.
    if (list.indices().size() - first != mesh->triangles.size()) {
        return;
    }
    // Each cover is copied, as the stored ones must stay in canvas space for the next draw.
    for (DrawList::Cover cover : covers_) {
        // Stored indices count from the start of this mesh: with 300 already in the list, 6
        // becomes 306.
        cover.firstIndex += first;
        for (Vec3& corner : cover.corners) {
            corner = transformPoint(toWorld, corner);
        }
        list.addCover(cover);
    }
}

// Goes on to the topmost canvas instead of stopping at the first. Nested canvases share its space,
// so moving one inside it changes that one's matrices and rebuilds its mesh.
const Transform& CanvasPainter::space() const {
    const Transform* outermost = &transform();
    for (Ref<Transform> node = transform().parent(); node; node = node->parent()) {
        if (node->component<Canvas>()) {
            outermost = node.get();
        }
    }
    return *outermost;
}

Ref<Graphic> CanvasPainter::graphicAt(Vec2 pixel) const {
    return topmost(transform(), pixel);
}

// Materials and submeshes are emptied together, as `append` adds to both in step and compares the
// last of each.
void CanvasPainter::rebuild() {
    ++rebuildCount_;
    ownMesh()->clear();
    covers_.clear();
    materials.clear();
    for (const Placed& placed : placed_) {
        append(placed);
    }
}

void CanvasPainter::append(const Placed& placed) {
    const Drawing& drawing = placed.graphic->drawing(placed.graphic->box().rect());
    if (drawing.quads.empty()) {
        return;
    }
    // Only neighbors share a run, since the drawing order must hold: materials A, A, B, A make
    // three runs.
    if (materials.empty() || materials.back() != drawing.material ||
        mesh->subMeshes.back().texture != drawing.texture) {
        materials.push_back(drawing.material);
        mesh->subMeshes.push_back({static_cast<int>(mesh->triangles.size()), 0, drawing.texture});
    }

    const std::size_t firstTriangle = mesh->triangles.size();
    std::vector<Vec3>& vertices = mesh->editVertices();
    thread_local std::vector<Corner> outline;
    for (const Quad& quad : drawing.quads) {
        // A quad with its own color takes just the fading, not the tint.
        const Color color =
            quad.shade * (quad.ownColor ? Color::white().withAlpha(placed.color.a) : placed.color);
        const int first = static_cast<int>(vertices.size());
        outlineOf(quad, placed, outline);
        for (const Corner& corner : outline) {
            vertices.push_back(corner.position);
            mesh->uvs.push_back(corner.uv);
            mesh->colors.push_back(color);
        }
        // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3). A quad that
        // was cut away entirely adds nothing.
        for (int i = first + 2; i < std::ssize(vertices); ++i) {
            mesh->triangles.insert(mesh->triangles.end(), {first, i - 1, i});
        }
    }
    Mesh::SubMesh& run = mesh->subMeshes.back();
    // Counted from the start of the run, which may hold earlier graphics: a run from index 6 in a
    // list of 18 has 12.
    run.indexCount = static_cast<int>(mesh->triangles.size()) - run.firstIndex;
    const bool opaque =
        placed.color.a >= 1.0f &&
        std::ranges::all_of(drawing.quads, [](const Quad& quad) { return quad.shade.a >= 1.0f; });
    // A cover promises that nothing behind shows through, so one faded quad rules it out. So does
    // a window, which may have cut away part of the solid area.
    if (drawing.solid && opaque && !placed.window) {
        const Rect& solid = *drawing.solid;
        DrawList::Cover cover{.firstIndex = firstTriangle,
                              .indexCount = mesh->triangles.size() - firstTriangle};
        std::size_t corner = 0;
        for (const Vec2& at : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            cover.corners.at(corner++) =
                transformPoint(placed.matrix, toVec3(solid.min() + solid.size() * at));
        }
        covers_.push_back(cover);
    }
}

ENGINE_REGISTER(CanvasPainter);

}  // namespace engine::ui
