#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "input/touch/button.hpp"

namespace quillon {

/// A touch target that changes its scale while it is pressed.
class UIButton : public Button4 {
public:
    static constexpr float TRANSITON_TIME = 0.05f;

    struct State {
        float scaleFactor = 1.0f;

        static void describe(engine::TypeBuilder<State>& type);
    };

    AuthoredEvent<> OnClick;
    Vec3 scale{1.0f};  ///< As found at the start.
    State normal;
    State pressed;

    /// Clicks at once, and then shows a press and a release.
    void doClickWithAnimation();
    void moveToScale(Vec3 target, Callback<> onFinish = {});

    bool cursorDown(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;
    void click(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<UIButton>& type);

protected:
    void whenStarted() override;
    void eachFrame() override;

private:
    NVActionManager actionManager_;
};

/// A UIButton that also colours a text by its state.
class UITextMeshButton : public UIButton {
public:
    Ref<engine::TextMesh> text;
    Color normalColor;
    Color pressedColor;
    Color selectedColor;

    void refreshColor();
    void selected(bool isSelected) override;
    bool cursorDown(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<UITextMeshButton>& type);

protected:
    void whenCreated() override;
};

}  // namespace quillon
