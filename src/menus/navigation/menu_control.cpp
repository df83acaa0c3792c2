/*
 * Turns directional and confirm input into a moving selection and into presses, toggles and slider
 * changes on the selected element. Start stores the input and the first element. Update then makes
 * sure of a valid selection, brings the shared cursor into line with the last used device, and
 * takes the normal or the slider branch by state_. The selection sits in selectableWrapper_, whose
 * control() picks what is driven. End clears the input, which switches Update off until the next
 * Start.
 */
#include "menus/navigation/menu_control.hpp"

#include "engine/ui/ui.hpp"
#include "menus/navigation/selection_cursor.hpp"

namespace quillon {

using engine::ui::Selectable;
using OrvexWrapper = KXMenuControlWithoutCursor::SelectableWrapper::OrvexWrapper;

void OrvexWrapper::setSelectable(Ref<Selectable> wrapped) {
    selectable_ = std::move(wrapped);
    // Reset first, so that an element of no known kind stays Unknown and confirm does nothing with
    // it.
    type_ = Type::Unknown;
    if (selectable_.as<engine::ui::Button>()) {
        type_ = Type::Button;
    } else if (selectable_.as<engine::ui::Toggle>()) {
        type_ = Type::Toggle;
    } else if (const auto track = selectable_.as<engine::ui::Track>()) {
        type_ = Type::Slider;
        direction_ = track->isHorizontal() ? Direction::leftRight : Direction::upDown;
    }
}

bool OrvexWrapper::isOn() const {
    return selectable_.as<engine::ui::Toggle>()->isOn();
}

void OrvexWrapper::setIsOn(bool on) {
    engine::ui::Toggle& toggle = *selectable_.as<engine::ui::Toggle>();
    // In a group that does not allow all off, a request for off becomes on, so confirming a toggle
    // that is already on leaves it on.
    toggle.setIsOn(on || (toggle.group && !toggle.group->allowAllOff));
}

void OrvexWrapper::fireOnClick() {
    selectable_.as<engine::ui::Button>()->onClick();
}

float OrvexWrapper::value() const {
    return selectable_.as<engine::ui::Track>()->value();
}

void OrvexWrapper::setValue(float value) {
    selectable_.as<engine::ui::Track>()->setValue(value);
}

void KXMenuControlWithoutCursor::SelectableWrapper::setSelectable(Ref<Selectable> selectable) {
    selectable_ = std::move(selectable);
    wrapper_.setSelectable(selectable_);
}

// An element that implements IControl itself takes precedence over the wrapper. The answer belongs
// to the current selection, so fetch it again after the selection changes.
KXMenuControlWithoutCursor::IControl& KXMenuControlWithoutCursor::SelectableWrapper::control() {
    IControl* own = selectable_.as<IControl>();
    return own ? *own : wrapper_;
}

// Selects nothing itself; Update does that through ensureSelection. A negative cursorSortingOrder
// stands for the cursor's own default.
void KXMenuControlWithoutCursor::Start(Ref<Selectable> first, KXInput& input,
                                       int cursorSortingOrder) {
    state_ = State::Normal;
    input_ = &input;
    firstSelectedItem = std::move(first);
    hideVisual();
    overrideSortingOrder = cursorSortingOrder < 0
                               ? KXMenuSelectionCursor::shared()->defaultSortingOrder
                               : cursorSortingOrder;
}

void KXMenuControlWithoutCursor::End() {
    hideVisual();
    input_ = nullptr;
    // Not through _select, which refuses once input_ is null.
    setSelected(nullptr);
}

bool KXMenuControlWithoutCursor::Update() {
    if (!inputEnabled()) {
        return false;
    }
    // Repeated each frame because the cursor is shared and another menu may have set its own
    // order.
    KXMenuSelectionCursor::shared()->setOverrideSortingOrder(overrideSortingOrder);
    if (!ensureSelection()) {
        hideVisual();
        return false;
    }
    const bool revealed = refreshCursor();
    // A listener may have ended the navigation.
    if (!input_) {
        return false;
    }
    if (revealed && selectInput()) {
        // After the mouse or a touch, the player cannot yet see what the press would act on.
        return true;
    }
    return state_ == State::Slider ? updateSlider() : updateNormal();
}

bool KXMenuControlWithoutCursor::ensureSelection() {
    if (!isValid(selected()) && isValid(firstSelectedItem)) {
        select(firstSelectedItem);
    }
    return isValid(selected());
}

// The cursor's own visibility serves as the record of the last device, so a mismatch means a
// change of device or that something else hid or showed the cursor. Showing it again through
// gotoSelected also leaves slider mode.
bool KXMenuControlWithoutCursor::refreshCursor() {
    const bool wanted = cursorVisible();
    if (wanted == KXMenuSelectionCursor::shared()->isVisible()) {
        return false;
    }
    controlTypeCanged(controlType());
    if (wanted) {
        gotoSelected();
    } else {
        hideVisual();
    }
    return wanted;
}

bool KXMenuControlWithoutCursor::updateSlider() {
    using Way = KXInput::Direction;
    IControl& control = selectableWrapper_.control();
    const bool across = control.direction() == Direction::leftRight;
    const Way held = input_->MenuDirContinuous();
    // Gives 1, 0 or -1: for a horizontal slider, Left held is 0 - 1. At speed 1.1 and a frame of
    // 0.02 seconds the value then falls by 0.022.
    const int sign =
        (held == (across ? Way::Right : Way::Up)) - (held == (across ? Way::Left : Way::Down));
    if (sign != 0) {
        control.setValue(control.value() +
                         sign * control.valueChangeSpeed() * engine::time::unscaledDelta());
    }
    if (!selectInput()) {
        return false;
    }
    goToNormalMode();
    return true;
}

bool KXMenuControlWithoutCursor::updateNormal() {
    // With no direction find gives null, which select ignores. A listener to itemSelected may call
    // End here, so selectInput tests input_ again.
    select(find(*selected(), input_->MenuDir()));
    if (!selectInput()) {
        return false;
    }
    confirm();
    return true;
}

bool KXMenuControlWithoutCursor::selectInput() const {
    // Not the pad's command button: every screen that navigates takes it as back, or as the way to
    // the map from the pause, and one press must not do both.
    return input_ && (input_->Jump() || input_->MenuButtonExceptController() || input_->Attack());
}

// Each action needs the cursor to agree first, so a press has no effect while the cursor is
// hidden, and entering slider mode also has to wait for a running transition.
void KXMenuControlWithoutCursor::confirm() {
    KXMenuSelectionCursor& cursor = *KXMenuSelectionCursor::shared();
    IControl& control = selectableWrapper_.control();
    const Type type = control.type();
    if (type == Type::Slider && cursor.setSliderMode(control.direction())) {
        state_ = State::Slider;
    } else if (type == Type::Toggle && cursor.playPress()) {
        control.setIsOn(!control.isOn());
    } else if (type == Type::Button && cursor.playPress()) {
        control.fireOnClick();
    }
}

bool KXMenuControlWithoutCursor::_select(Selectable* selectable) {
    if (!selectable || !inputEnabled()) {
        return false;
    }
    // Choosing the current element again is ignored only if the toolkit's own selection is on it
    // too; otherwise the cursor is sent there anew.
    if (selectable == selected() && engine::ui::selectedObject() == &selectable->object()) {
        return false;
    }
    setSelected(selectable);
    state_ = State::Normal;
    if (cursorVisible()) {
        gotoSelected();
    }
    return true;
}

void KXMenuControlWithoutCursor::select(Selectable* selectable) {
    if (_select(selectable)) {
        itemSelected(*selectable);
    }
}

void KXMenuControlWithoutCursor::gotoSelected() {
    state_ = State::Normal;
    if (selected()) {
        KXMenuSelectionCursor::shared()->goToSelectable(*selected());
    }
}

void KXMenuControlWithoutCursor::setSelected(Ref<Selectable> selectable) {
    selectableWrapper_.setSelectable(std::move(selectable));
}

void KXMenuControlWithoutCursor::goToNormalMode() {
    // Both sides change together: if the cursor refuses, state_ stays Slider.
    if (state_ == State::Slider && KXMenuSelectionCursor::shared()->goToNormalMode()) {
        state_ = State::Normal;
    }
}

void KXMenuControlWithoutCursor::hideVisual() {
    // May be null; shared() would create a cursor just to hide it.
    if (const Ref<KXMenuSelectionCursor> cursor = KXMenuSelectionCursor::sharedUnsafe()) {
        cursor->hide();
    }
}

bool KXMenuControlWithoutCursor::cursorVisible() const {
    return selected() && !(KXInput::LastControllerType() & (KXInput::TouchScreen | KXInput::Mouse));
}

KXMenuControlWithoutCursor::ControlType KXMenuControlWithoutCursor::controlType() const {
    return cursorVisible() ? ControlType::Button : ControlType::Pointer;
}

bool KXMenuControlWithoutCursor::isValid(const Selectable* selectable) {
    return selectable && selectable->isUsable();
}

Ref<Selectable> KXMenuControlWithoutCursor::find(const Selectable& selected,
                                                 KXInput::Direction direction) {
    static_assert(static_cast<int>(KXInput::Direction::Right) ==
                  static_cast<int>(engine::ui::Direction::Right));
    if (direction == KXInput::Direction::None) {
        return nullptr;
    }
    // The wiring may loop through nothing but elements that are out of use.
    std::vector<const Selectable*> passed;
    // Suppose A leads to B, B to C and C back to B, with B and C out of use. The list grows to A,
    // B, C, and meeting B again ends the walk with null.
    for (const Selectable* from = &selected; std::ranges::count(passed, from) == 0;) {
        const Ref<Selectable> next = from->neighbour(static_cast<engine::ui::Direction>(direction));
        if (!next || isValid(next)) {
            return next;
        }
        passed.push_back(std::exchange(from, next));
    }
    return nullptr;
}

}  // namespace quillon
