/*
 * Gives testers keys to move between checkpoints, fly and switch on a mode that keeps health full.
 * runTestControls() reads the keys on each call, but applies the flying force at most once per
 * physics step.
 */
#include "characters/player/player.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"
#include "game/context/level_context.hpp"
#include "hud/overlays/text_notification.hpp"
#include "tools/displays/screen_shot.hpp"

namespace quillon {

namespace {

using engine::input::held;
using engine::input::Key;
using engine::input::pressed;

constexpr float flySpeed = 12.0f;
constexpr float flySpeedWithShift = 19.2f;
constexpr float flySpeedWithControl = 36.0f;
constexpr float flyResponse = 8.0f;

float keyAxis(Key negative, Key positive) {
    // Holding both keys gives 1 - 1 = 0, so opposite keys cancel out.
    return static_cast<float>(held(positive)) - static_cast<float>(held(negative));
}

void skipThroughLevel(KXLevelContext& context) {
    constexpr OpeningReason reason = OpeningReason::GoToCheckpointFromEditor;
    if (pressed(Key::P)) {
        context.loadMapFromNextCheckpoint(reason);
    } else if (pressed(Key::O)) {
        context.loadMapFromPreviousCheckpoint(reason);
    } else if ((pressed(Key::F) && !ScreenShotManager::claimsItsKey()) ||
               engine::input::gamepad().released(engine::input::PadButton::LeftBumper)) {
        context.loadMapNearCheckpoint(reason);
    }
}

void fly(engine::Body& body) {
    // With no arrow held no force is added, so he moves under normal physics again.
    if (!held(Key::Left) && !held(Key::Right) && !held(Key::Up) && !held(Key::Down)) {
        return;
    }
    const Vec2 direction =
        engine::normalized(Vec2(keyAxis(Key::Left, Key::Right), keyAxis(Key::Down, Key::Up)));
    // Shift wins if Control is held too.
    const float speed = held(Key::LeftShift)
                            ? flySpeedWithShift
                            : (held(Key::LeftControl) ? flySpeedWithControl : flySpeed);
    // The force grows with the gap between the wanted and the present velocity. From rest, with
    // Right held, it is (12, 1) * 8 = (96, 8), and it falls to zero once he moves at (12, 1).
    body.addForce((direction * speed + Vec2(0.0f, 1.0f) - body.velocity()) * flyResponse);
}

}  // namespace

void KXCharacter2::runTestControls() {
    if (const Ref<KXLevelContext> context = KXLevelContext::Shared()) {
        skipThroughLevel(*context);
    }
    // Forces add up until the next step, and there may be many frames to a step.
    if (std::exchange(flownInStep_, engine::time::stepCount()) != engine::time::stepCount()) {
        fly(rb());
    }
    if (pressed(Key::G)) {
        godMode = !godMode;
        KXSimpleTextNotification::showText(godMode ? "Demigod mode" : "Standart mode");
    }
    // Hits still land in this mode; the health they took is refilled on the next call.
    if (godMode && health() < maxHealth()) {
        setHealth(maxHealth());
    }
}

}  // namespace quillon
