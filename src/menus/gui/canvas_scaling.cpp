#include "menus/gui/canvas_scaling.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"

namespace quillon::Norvak::UI {

ENGINE_REGISTER(EmptyRaycastTarget);

float AspectRatioScaler::scaleFor(Vec2 ratio) const {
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
    if (std::exchange(_scaleMode, mode) != mode) {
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
    if (canvas) {
        handleConstantPhysical();
    }
}

void CanvasScalerPlus::handleConstantPhysical() {
    const float dpi = engine::screen::dpi();
    setScaleFactor(engine::approximately(dpi, 0.0f) ? _fallbackDPI : dpi);
}

void CanvasScalerPlus::setScaleFactor(float factor) {
    canvas->setScaleFactor(_scaleMultiplayer * factor);
}

void CanvasScalerPlus::whenEnabled() {
    canvas = component<engine::ui::Canvas>();
    refreshScale();
}

void CanvasScalerPlus::eachFrame() {
    if (std::exchange(lastSize_, engine::screen::size()) != engine::screen::size()) {
        refreshScale();
    }
}

void CanvasScalerPlus::describe(engine::TypeBuilder<CanvasScalerPlus>& type) {
    type.field("scaleMode", &CanvasScalerPlus::_scaleMode)
        .field("scaleMultiplayer", &CanvasScalerPlus::_scaleMultiplayer)
        .field("fallbackDPI", &CanvasScalerPlus::_fallbackDPI);
}
ENGINE_REGISTER(CanvasScalerPlus);

}  // namespace quillon::Norvak::UI
