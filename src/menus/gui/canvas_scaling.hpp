/*
 * Declares an invisible pointer target and two scalers, one for a box within its parent and one
 * for a whole canvas. The box scaler works when enabled or resized, while the canvas scaler also
 * compares the screen's size each frame.
 */
#pragma once

#include "engine/ui/graphic.hpp"
#include "foundation/core.hpp"

namespace quillon::Norvak::UI {

/// Draws nothing, but takes pointers.
class EmptyRaycastTarget : public engine::ui::Graphic {
public:
    // The colour is fixed: `setColor` drops its argument and passes this one to the base.
    Color color() const override { return Color::white().withAlpha(0.2f); }
    void setColor(Color /*ignored*/) override { Graphic::setColor(color()); }
};

/// Scales its box evenly to suit its parent's.
class AspectRatioScaler : public engine::Component {
public:
    enum class AspectMode { None, FitInParent, FillParent, MatchWidth, MatchHeight };

    // A plain field, so writing it rescales nothing; call `updateScale` afterwards. `None` keeps
    // the present x scale.
    AspectMode aspectMode = AspectMode::None;

    void updateScale();
    static void describe(engine::TypeBuilder<AspectRatioScaler>& type);

private:
    void whenEnabled() override { updateScale(); }
    void whenResized() override { updateScale(); }
    float scaleFor(Vec2 ratio) const;
};

/// Scales its canvas so that a unit is `scaleMultiplayer` inches on every screen.
class CanvasScalerPlus : public engine::Component {
public:
    enum class ScaleMode { ConstantPhysicalSize };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void setUiScaleMode(ScaleMode mode);
    float scaleMultiplayer() const { return scaleMultiplayer_; }
    // Goes through `change`, which drops a value approximately equal to the present one and
    // otherwise stores it and refreshes.
    void setScaleMultiplayer(float factor) { change(scaleMultiplayer_, factor); }
    float fallbackDPI() const { return fallbackDPI_; }
    void setFallbackDPI(float dpi) { change(fallbackDPI_, dpi); }

    void refreshScale();
    void handleConstantPhysical();
    // Needs the canvas found in `whenEnabled`, as it has no null check of its own; `refreshScale`
    // does check.
    void setScaleFactor(float factor);

    static void describe(engine::TypeBuilder<CanvasScalerPlus>& type);

private:
    void whenEnabled() override;
    void eachFrame() override;
    void change(float& field, float value);

    ScaleMode scaleMode_ = ScaleMode::ConstantPhysicalSize;
    float scaleMultiplayer_ = 1.0f;
    float fallbackDPI_ = 96.0f;
    Ref<engine::ui::Canvas> canvas_;
    // The screen's size at the last frame, compared to notice a change.
    engine::Vec2i lastSize_;
};

}  // namespace quillon::Norvak::UI
