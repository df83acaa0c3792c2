/*
 * Computes the scales for two kinds of component: boxes fitted to their parent, and canvases sized
 * by the screen's dots per inch. The canvas scaler's setters, its enabling and a change of screen
 * size all lead through `refreshScale` to the canvas.
 */
#include "menus/gui/canvas_scaling.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"

namespace quillon::Norvak::UI {

ENGINE_REGISTER(EmptyRaycastTarget);

float AspectRatioScaler::scaleFor(Vec2 ratio) const {
    // For a parent of 200 by 100 and a box of 100 by 100 the ratio is (2, 1): fitting gives 1,
    // filling gives 2.
    switch (aspectMode) {
        case AspectMode::FitInParent:
            return std::min(ratio.x, ratio.y);
        case AspectMode::FillParent:
            return std::max(ratio.x, ratio.y);
        case AspectMode::MatchWidth:
            return ratio.x;
        case AspectMode::MatchHeight:
            return ratio.y;
        case AspectMode::None:
            break;
    }
    return transform().localScale().x;
}

void AspectRatioScaler::updateScale() {
    if (!isRunning()) {
        return;
    }
    const engine::ui::Box& box = engine::ui::Box::of(object());
    // A box with a zero side can give an infinite or NaN ratio; the old scale then stays.
    if (const float scale = scaleFor(box.parentBox()->rect().size() / box.rect().size());
        std::isfinite(scale)) {
        transform().setLocalScale(Vec3(scale));
    }
}

void AspectRatioScaler::describe(engine::TypeBuilder<AspectRatioScaler>& type) {
    type.field("aspectMode", &AspectRatioScaler::aspectMode);
}
ENGINE_REGISTER(AspectRatioScaler);

void CanvasScalerPlus::setUiScaleMode(ScaleMode mode) {
    // `exchange` stores the new mode and hands back the old, so setting the same mode again costs
    // no refresh.
    if (std::exchange(scaleMode_, mode) != mode) {
        refreshScale();
    }
}

void CanvasScalerPlus::change(float& field, float value) {
    if (!engine::approximately(field, value)) {
        field = value;
        refreshScale();
    }
}

void CanvasScalerPlus::refreshScale() {
    // The canvas is found on enabling; values set before that are only stored, and `whenEnabled`
    // applies them.
    if (canvas_) {
        handleConstantPhysical();
    }
}

void CanvasScalerPlus::handleConstantPhysical() {
    const float dpi = engine::screen::dpi();
    // A screen that reports 0 takes the fallback: 96 with a multiplier of 0.5 makes a factor of
    // 48.
    setScaleFactor(engine::approximately(dpi, 0.0f) ? fallbackDPI_ : dpi);
}

void CanvasScalerPlus::setScaleFactor(float factor) {
    canvas_->setScaleFactor(scaleMultiplayer_ * factor);
}

void CanvasScalerPlus::whenEnabled() {
    canvas_ = component<engine::ui::Canvas>();
    refreshScale();
}

void CanvasScalerPlus::eachFrame() {
    if (std::exchange(lastSize_, engine::screen::size()) != engine::screen::size()) {
        refreshScale();
    }
}

void CanvasScalerPlus::describe(engine::TypeBuilder<CanvasScalerPlus>& type) {
    type.field("scaleMode", &CanvasScalerPlus::scaleMode_)
        .field("scaleMultiplayer", &CanvasScalerPlus::scaleMultiplayer_)
        .field("fallbackDPI", &CanvasScalerPlus::fallbackDPI_);
}
ENGINE_REGISTER(CanvasScalerPlus);

}  // namespace quillon::Norvak::UI
