/*
 * Fits canvases to their cameras, has them painted in the layout phase and finds the graphic under
 * a pointer. Enabling a canvas makes sure it has a painter and puts it on a shared list, which
 * both the layout walk and `topmostAt` copy before use; disabling takes it off again. Camera and
 * scale factor are looked up through the enclosing canvases, and `followCamera` turns them into
 * the size, scale and place of the box.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include "engine/math/sort.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas_painter.hpp"

namespace engine::ui {

/// The running canvases, in the order in which they were switched on.
class CanvasList {
public:
    CanvasList() {
        onPhase(Phase::Layout, [this] {
            // A copy, as a refresh may switch canvases on or off; it keeps its room.
            walked_.assign(canvases.begin(), canvases.end());
            for (const Ref<Canvas>& canvas : walked_) {
                // An earlier refresh in this walk may have destroyed it.
                if (canvas) {
                    guarded(canvas, [&] { canvas->refresh(); });
                }
            }
        });
    }

    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Canvas>> inOrder;  ///< Scratch room for `topmostAt`.

private:
    std::vector<Ref<Canvas>> walked_;
};
ENGINE_START_WITH_RUNTIME(CanvasList);

namespace {

Vec2 pixelSizeOf(const Camera* camera) {
    return camera ? camera->pixelRect().size() : Vec2(screen::size());
}

}  // namespace

// Starts at the parent, as a search from here would find this canvas itself.
Ref<Canvas> Canvas::outer() const {
    const Ref<Transform> parent = transform().parent();
    return parent ? parent->componentInParents<Canvas>() : nullptr;
}

Ref<Camera> Canvas::camera() const {
    if (camera_) {
        return camera_;
    }
    return outer() ? outer()->camera() : Camera::main();
}

void Canvas::setCamera(Ref<Camera> camera) {
    camera_ = std::move(camera);
    if (isRunning()) {
        followCamera();
    }
}

// An enabled scaler comes first, then the enclosing canvas. The stored factor counts only on an
// outermost canvas without a scaler.
float Canvas::scaleFactor() const {
    if (const Ref<CanvasScaler> scaler = component<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->factorFor(pixelSizeOf(camera()));
    }
    return outer() ? outer()->scaleFactor() : scaleFactor_;
}

void Canvas::setScaleFactor(float factor) {
    scaleFactor_ = factor;
    // One that is not running catches up in `whenEnabled`.
    if (isRunning()) {
        followCamera();
    }
}

void Canvas::followCamera() {
    const Ref<Camera> eye = camera();
    // In canvas units: 1280 by 720 pixels at a factor of 2 make 640 by 360. A factor of zero gives
    // a size that is not finite, which the check below turns away.
    const Vec2 size = pixelSizeOf(eye) / scaleFactor();
    if (inWorld || outer() || !isFinite(size) || size.y <= 0.0f) {
        return;
    }
    Box::of(object()).setSize(size);

    // Without a camera, pixels are world units.
    Transform& own = transform();
    // The height of the view in world units at the canvas's distance. If that is 10 and the canvas
    // is 360 units high, a unit becomes 10 / 360, divided by the parent's scale so that this is
    // not applied twice.
    const float height = eye ? 2.0f * eye->halfSizeAt(planeDistance).y : pixelSizeOf(eye).y;
    const Vec3 inherited = own.parent() ? own.parent()->worldScale() : Vec3(1.0f);
    // A parent scaled to zero gives no finite result, and the old scale stays.
    if (const Vec3 scale = height / size.y / inherited; isFinite(scale)) {
        own.setLocalScale(scale);
    }
    own.setRotation(eye ? eye->transform().rotation() : Quat());
    // Without a camera the pivot goes to the middle of the screen, (640, 360) for 1280 by 720.
    own.setPosition(eye ? eye->transform().position() + eye->transform().forward() * planeDistance
                        : toVec3(pixelSizeOf(eye) / 2.0f));
}

Ref<Graphic> Canvas::graphicAt(Vec2 pixel) const {
    return takesPointer && isRunning() ? painter_->graphicAt(pixel) : nullptr;
}

Ref<Graphic> Canvas::topmostAt(Vec2 pixel) {
    CanvasList& list = shared<CanvasList>();
    std::vector<Ref<Canvas>>& canvases = list.inOrder;
    canvases.assign(list.canvases.begin(), list.canvases.end());
    // What is drawn later must sort later, and the walk below runs backwards. The distance is
    // negated so that a canvas at 3 comes after one at 5 and is asked first; equal ones keep the
    // order in which they were switched on.
    stableSortFew(canvases, [](const Ref<Canvas>& canvas) {
        const Ref<Camera> eye = canvas->camera();
        return std::tuple(eye ? eye->order : 0.0f, canvas->sortingOrder, -canvas->planeDistance);
    });
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Ref<Graphic> hit = (*canvas)->graphicAt(pixel)) {
            return hit;
        }
    }
    return nullptr;
}

int Canvas::rebuildCount() const {
    return painter_ ? painter_->rebuildCount() : 0;
}

void Canvas::whenEnabled() {
    // The painter is only disabled along with the canvas, so a second enabling finds it again.
    if (!painter_) {
        painter_ =
            component<CanvasPainter>() ? component<CanvasPainter>() : addComponent<CanvasPainter>();
    }
    painter_->setEnabled(true);
    shared<CanvasList>().canvases.emplace_back(this);
    followCamera();
}

void Canvas::whenDisabled() {
    std::erase(shared<CanvasList>().canvases, this);
    if (painter_) {
        painter_->setEnabled(false);
    }
}

// The canvas must be in place before it is painted, as the layout reads its box. The sorting order
// is handed over each time, so a plain write to the field takes effect at the next refresh.
void Canvas::refresh() {
    followCamera();
    painter_->camera = inWorld ? nullptr : camera();
    painter_->sortingOrder = sortingOrder;
    painter_->paint();
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("inWorld", &Canvas::inWorld)
        .field("takesPointer", &Canvas::takesPointer)
        .field("camera", &Canvas::camera_)
        .field("scaleFactor", &Canvas::scaleFactor_);
}
ENGINE_REGISTER(Canvas);

// The smaller ratio wins: with a reference of 1024 by 720, a screen of 2048 by 720 gives 1, and
// the extra width becomes canvas space.
float CanvasScaler::factorFor(Vec2 screenSize) const {
    return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

void CanvasScaler::describe(TypeBuilder<CanvasScaler>& type) {
    type.field("reference", &CanvasScaler::reference);
}
ENGINE_REGISTER(CanvasScaler);

void Group::describe(TypeBuilder<Group>& type) {
    type.field("alpha", &Group::alpha)
        .field("interactable", &Group::interactable)
        .field("takesPointer", &Group::takesPointer)
        .method("setAlpha", &Group::setAlpha);
}
ENGINE_REGISTER(Group);

// It holds nothing itself: the painter looks for an enabled one and takes the window from the
// object's box.
ENGINE_REGISTER(Mask);

}  // namespace engine::ui
