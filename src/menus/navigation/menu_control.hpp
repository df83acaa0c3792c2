#pragma once

#include "foundation/core.hpp"
#include "input/input.hpp"

namespace quillon {

/// Works one screen by gamepad, keys or remote: moves a selection and the shared cursor with it,
/// and applies the confirm input. The screen calls `Update` every frame between `Start` and `End`.
class KXMenuControlWithoutCursor {
public:
    static constexpr int defaultCursorOrder = -1;

    enum class Type { Unknown, Button, Toggle, Slider };
    enum class Direction { upDown, leftRight };
    enum class State { Normal, Slider };
    enum class ControlType { Pointer, Button };

    /// An element as the navigation drives it. Override what its `type` calls for.
    class IControl {
    public:
        virtual ~IControl() = default;

        virtual bool isOn() const { return false; }
        virtual void setIsOn(bool /*on*/) {}
        virtual void fireOnClick() {}
        virtual float value() const { return 0.0f; }
        virtual void setValue(float /*value*/) {}
        virtual Type type() const = 0;
        virtual Direction direction() const { return Direction::upDown; }
        /// For each unscaled second.
        virtual float valueChangeSpeed() const { return 0.0f; }
    };

    /// The selected element, and the control by which it is driven.
    class SelectableWrapper {
    public:
        /// Drives the toolkit's own buttons, toggles, sliders and scrollbars.
        class OrvexWrapper : public IControl {
        public:
            void setSelectable(Ref<engine::ui::Selectable> wrapped);

            bool isOn() const override;
            void setIsOn(bool on) override;
            void fireOnClick() override;
            float value() const override;
            void setValue(float value) override;
            Type type() const override { return type_; }
            Direction direction() const override { return direction_; }
            float valueChangeSpeed() const override { return 1.1f; }

        private:
            Ref<engine::ui::Selectable> selectable_;
            Direction direction_ = Direction::upDown;
            Type type_ = Type::Unknown;
        };

        Ref<engine::ui::Selectable> selectable() const { return selectable_; }
        void setSelectable(Ref<engine::ui::Selectable> selectable);
        IControl& control();
        Type type() { return control().type(); }

    private:
        OrvexWrapper wrapper_;
        Ref<engine::ui::Selectable> selectable_;
    };

    Ref<engine::ui::Selectable> firstSelectedItem;  ///< Taken whenever the selection is not valid.
    Event<ControlType> controlTypeCanged;
    Event<engine::ui::Selectable&> itemSelected;  ///< Not raised by `Select`.
    int overrideSortingOrder = 0;

    /// `input` belongs to the screen, and must last until `End` or as long as this object.
    void Start(Ref<engine::ui::Selectable> first, KXInput& input,
               int cursorSortingOrder = defaultCursorOrder);
    void End();
    /// Answers whether it took this frame's confirm input, even if to no effect.
    bool Update();

    void Select(engine::ui::Selectable* selectable) { _select(selectable); }
    Ref<engine::ui::Selectable> selected() const { return selectableWrapper_.selectable(); }
    /// Replaces the selection and does nothing else.
    void setSelected(Ref<engine::ui::Selectable> selectable);
    void goToNormalMode();
    void hideVisual();

    State state() const { return state_; }
    bool cursorVisible() const;
    ControlType controlType() const;

    static bool isValid(const engine::ui::Selectable* selectable);
    /// Passes over the elements of an explicit chain that are not valid.
    static Ref<engine::ui::Selectable> find(const engine::ui::Selectable& selected,
                                            KXInput::Direction direction);

private:
    bool inputEnabled() const { return input_ && input_->Enabled(); }
    bool selectInput() const;
    bool ensureSelection();
    /// Answers whether it has just shown the cursor.
    bool refreshCursor();
    bool updateSlider();
    bool updateNormal();
    void confirm();
    bool _select(engine::ui::Selectable* selectable);
    void select(engine::ui::Selectable* selectable);
    void gotoSelected();

    State state_ = State::Normal;
    SelectableWrapper selectableWrapper_;
    KXInput* input_ = nullptr;
};

}  // namespace quillon
