/*
 * Turns raw mouse and touch input into button states and clicks, frame by frame. One button tests
 * the pointer against a screen rectangle and keeps its state itself. The other casts a ray at a 3D
 * collider through a static update, whose caller stores the state, the finger and the last touch
 * count between frames. Both take their input source from one shared flag.
 */
#include "menus/gui/polling_buttons.hpp"

#include <algorithm>
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphic.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {

namespace {

namespace input = engine::input;

constexpr float maxHitDistance = 1000.0f;

struct PollingStatics {
    // The default follows the platform the program runs on. pollingButtonsUseTouch() hands out a
    // reference to this flag, so a write there switches both kinds of button.
    bool useTouch = runningPlatform == Platform::Android || runningPlatform == Platform::iPhone;
};

bool hits(const engine::Collider3D& collider, Vec2 pixel) {
    const std::optional<float> distance =
        collider.raycast(engine::Camera::main()->screenPointToRay(pixel));
    // A ray that misses gives no distance and counts as no hit. A hit at exactly maxHitDistance
    // still counts.
    return distance && *distance <= maxHitDistance;
}

}  // namespace

bool& pollingButtonsUseTouch() {
    return engine::shared<PollingStatics>().useTouch;
}

bool Button2D::pointerInside(Vec2 screenPoint) const {
    return image->box().rect().contains(image->box().screenToLocal(screenPoint));
}

void Button2D::whenStarted() {
    image = component<engine::ui::Graphic>();
}

void Button2D::eachFrame() {
    if (pollingButtonsUseTouch()) {
        // The state is worked out afresh from the touches of this frame, so a finger that slides
        // off the picture releases the button.
        const bool touched = std::ranges::any_of(
            input::touches(),
            [this](const input::Touch& touch) { return pointerInside(touch.position); });
        state_ = touched ? NVButtonState::pressed : NVButtonState::idle;
        return;
    }
    if (input::pressed(input::MouseButton::Left) && pointerInside(input::mousePosition())) {
        state_ = NVButtonState::pressed;
    }
    // The release is not tested against the picture: once pressed, the button clicks wherever the
    // mouse is let go. It is idle again before listeners run.
    if (input::released(input::MouseButton::Left) && state_ == NVButtonState::pressed) {
        state_ = NVButtonState::idle;
        performAction();
    }
}

ENGINE_REGISTER(Button2D);

NVButtonState Button3D::Button3DStateUpdate(const engine::Collider3D& collider,
                                            NVButtonState oldState, int previousTouchCount,
                                            int& fingerId, bool& clicked, Vec2& position) {
    clicked = false;
    position = {};
    const std::span<const input::Touch> touches = input::touches();

    // A press that is under way is not tested against the collider again, so it survives the
    // pointer leaving it. With touches it follows the finger stored in fingerId, and other fingers
    // cannot end it.
    if (oldState == NVButtonState::pressed) {
        if (!pollingButtonsUseTouch()) {
            position = input::mousePosition();
            clicked = input::released(input::MouseButton::Left);
        } else if (const auto own = std::ranges::find(touches, fingerId, &input::Touch::id);
                   own != touches.end()) {
            position = own->position;
            clicked = own->phase == input::TouchPhase::Ended;
        }
        return clicked ? NVButtonState::idle : oldState;
    }

    if (!pollingButtonsUseTouch()) {
        if (input::pressed(input::MouseButton::Left) && hits(collider, input::mousePosition())) {
            position = input::mousePosition();
            return NVButtonState::pressed;
        }
    } else if (std::ssize(touches) > previousTouchCount) {
        // Reached when there are more touches than in the frame before. The first one that both
        // began now and hits the collider takes the button, and its id is kept for the frames that
        // follow.
        for (const input::Touch& touch : touches) {
            if (touch.phase == input::TouchPhase::Began && hits(collider, touch.position)) {
                position = touch.position;
                fingerId = touch.id;
                return NVButtonState::pressed;
            }
        }
    }
    return oldState;
}

void Button3D::eachFrame() {
    bool clicked = false;
    Vec2 position;
    state = Button3DStateUpdate(*component<engine::Collider3D>(), state, previousTouchCount_,
                                fingerid_, clicked, position);
    if (clicked) {
        onClick(*this);
    }
    // Stored after the update, which needs the count of the previous frame to notice a new finger.
    previousTouchCount_ = static_cast<int>(input::touches().size());
}

ENGINE_REGISTER(Button3D);

}  // namespace quillon
