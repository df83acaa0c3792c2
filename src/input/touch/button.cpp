/*
 * Lets an object in the world be pressed, released, clicked and selected. A pointer is taken in
 * `cursorDown`, checked for straying in `cursorMoved` and let go in `cursorUp`, which ends in a
 * click if it is still on the target. Listeners get a copy of the arguments that carries this
 * button's `pocket`. Buttons enter themselves in the `ButtonManager` when created and share one
 * `Selection`.
 */
#include "input/touch/button.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics3d.hpp"
#include "input/touch/button_manager.hpp"

namespace quillon {

namespace {

struct Selection {
    Ref<Button4> button;
};

// With the origin at a depth of -10, a direction z of 0.5 and a plane at 0, the ray meets it at 10
// / 0.5 = 20. The ray must not run parallel to the plane, since its z is the divisor.
Vec2 meetPlane(const engine::Ray& ray, float z) {
    return ray.at((z - ray.origin.z) / ray.direction.z);
}

}  // namespace

ButtonEventArgs::ButtonEventArgs(engine::Ray ray, int touchId, Vec2 screenPos,
                                 engine::input::TouchType type)
    : ray(ray), touchId(touchId), type(type), screenPos_(screenPos), prevScreenPos_(screenPos) {}

// The delta covers the last call alone, so setting the same position twice makes it zero.
void ButtonEventArgs::setScreenPos(Vec2 position) {
    prevScreenPos_ = std::exchange(screenPos_, position);
}

ButtonEventArgs ButtonEventArgs::copyWithPocket(Value newPocket) const {
    ButtonEventArgs copy(ray, touchId, screenPos_, type);
    copy.pocket = std::move(newPocket);
    return copy;
}

Vec2 ButtonEventArgs::pointAtDepth(float z) const {
    return meetPlane(ray, z);
}

void Button4::whenCreated() {
    state = NVButtonState::idle;
    // A pocket already set by code wins over the authored one.
    if (authoredPocket_ && pocket.isNone()) {
        pocket = *authoredPocket_;
    }
    ButtonManager::Singelton()->addButton(*this);
}

// Authored colliders are kept. Otherwise a 3D collider is preferred, and with neither kind
// `rayHit` fails for every ray.
void Button4::whenStarted() {
    if (col || col2D) {
        return;
    }
    col = component<engine::Collider3D>();
    if (!col) {
        col2D = component<engine::Collider>();
    }
}

void Button4::whenDestroyed() {
    // Unlike `whenCreated`, this accepts that there is no manager.
    if (const Ref<ButtonManager> manager = ButtonManager::ifMade()) {
        manager->removeButton(*this);
    }
}

void Button4::setPriority(int value) {
    priority_ = value;
    if (const Ref<ButtonManager> manager = ButtonManager::ifMade()) {
        manager->Dirty = true;
    }
}

void Button4::Select() {
    if (IsSelected()) {
        return;
    }
    // The shared selection changes before either callback runs, so both buttons already see the
    // new state in `IsSelected`.
    if (const Ref<Button4> previous = std::exchange(engine::shared<Selection>().button, this)) {
        previous->selected(false);
    }
    selected(true);
}

bool Button4::IsSelected() const {
    return engine::shared<Selection>().button == this;
}

bool Button4::rayHit(const engine::Ray& ray) const {
    if (col) {
        return col->raycast(ray).has_value();
    }
    // A 2D collider has no depth, so the point where the ray crosses the button's own plane is
    // tested.
    return col2D && col2D->contains(meetPlane(ray, transform().position().z));
}

bool Button4::cursorDown(const ButtonEventArgs& args) {
    if (args.type == engine::input::TouchType::Indirect || !rayHit(args.ray)) {
        return false;
    }
    // Set before the listeners run, so that they find the button `Pressed`.
    state = NVButtonState::pressed;
    onPress(*this, args.copyWithPocket(pocket));
    touchStart_ = args.ray;
    return true;
}

bool Button4::cursorMoved(const ButtonEventArgs& args) {
    // Compares directions, not positions: with a limit of 0.1, a change from (0, 0, 1) to about
    // (0.06, 0, 0.998) keeps the pointer. The default limit of infinity keeps it for any finite
    // change.
    return glm::distance(args.ray.direction, touchStart_.direction) <= minLooseFocusDistance;
}

// The release is told even when the press was cancelled or ended off the target; the click needs
// neither to be so.
void Button4::cursorUp(const ButtonEventArgs& args) {
    state = NVButtonState::idle;
    onRelease(*this, args.copyWithPocket(pocket));
    if (!args.touchCancel && rayHit(args.ray)) {
        click(args);
    }
}

void Button4::click(const ButtonEventArgs& args) {
    onClick(*this, args.copyWithPocket(pocket));
}

// Goes through the virtual `click`, so overrides see clicks from code too. `state` stays as it is,
// and press and release are not told.
void Button4::doClick() {
    click(ButtonEventArgs().copyWithPocket(pocket));
}

LayoutItemData Button4::Data() const {
    return {transform().localPosition(), transform().localScale()};
}

void Button4::setData(const LayoutItemData& data) {
    transform().setLocalPosition(engine::toVec3(data.Position));
    transform().setLocalScale(engine::toVec3(data.Size, 1.0f));
}

void Button4::describe(engine::TypeBuilder<Button4>& type) {
    type.field("priority", &Button4::priority_)
        .field("holdInput", &Button4::holdInput)
        .field("col", &Button4::col)
        .field("col2D", &Button4::col2D)
        .field("pocket", &Button4::authoredPocket_)
        .field("minLooseFocusDistance", &Button4::minLooseFocusDistance)
        .method("doClick", &Button4::doClick);
}
ENGINE_REGISTER(Button4);

}  // namespace quillon
