/*
 * Holds two nodes that act on characters frame by frame. The first takes over the hero's walking
 * and steers him right, left or to a stop, by a command that inputs can change. The second holds
 * on to a character that came in until it is on the ground or in the air, as its filters ask, and
 * then passes its body on. There `chr_` and the enabled state together tell whether a character is
 * waiting or has been passed on.
 */
#include "logic/level/hero_nodes.hpp"

#include "characters/controller.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "game/level/map.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float runAheadDistance = 1000.0f;

}  // namespace

void KXModeAutoRunner::init(KXMap& map) {
    map_ = map;
}

Value KXModeAutoRunner::handleInput(int port, const Value&) {
    switch (static_cast<In>(port)) {
        case In::RunRight:
        case In::RunLeft:
        case In::Stop:
            // The port number itself becomes the command, so these three inputs must keep the same
            // numbers as the `RunCommand` values. The change takes effect in `eachFrame`.
            startCommand = static_cast<RunCommand>(port);
            break;
        case In::Enable:
            setEnabled(true);
            break;
        case In::Disable:
            setEnabled(false);
            break;
    }
    return {};
}

bool KXModeAutoRunner::shouldWalk(WalkArgs& command) {
    // Only his walking is taken from the player: he may still jump, strike and drop on the run.
    switch (command.type) {
        case walkType::downgesture:
        case walkType::downJump:
        case walkType::jump:
        case walkType::attack:
            return true;
        default:
            return false;
    }
}

void KXModeAutoRunner::eachFrame() {
    // While the controls cannot be claimed, the hero is left alone for that frame.
    if (!claimControls()) {
        return;
    }
    KXCharacter2& hero = *map_->character;
    if (startCommand == RunCommand::Stop) {
        hero.cancelWalkTarget();
        return;
    }
    // Measured afresh from where he stands, so the target keeps moving ahead of him: at x = 12 it
    // is 1012 to the right or -988 to the left.
    const Vec2 farAhead(startCommand == RunCommand::Right ? runAheadDistance : -runAheadDistance,
                        0);
    hero.walkToTarget(
        WalkArgs::construct(Vec2(hero.location()) + farAhead, true, walkType::direction));
}

void KXModeAutoRunner::describe(engine::TypeBuilder<KXModeAutoRunner>& type) {
    type.base<KXModifierPos>().field("startCommand", &KXModeAutoRunner::startCommand);
}
ENGINE_REGISTER(KXModeAutoRunner);

Value NVMapGameCharacterFilter::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Entered:
            // A payload that is no component changes nothing. A component without a character
            // clears the one held and ends the waiting.
            if (const auto part = payload.asObject<engine::Component>()) {
                chr_ = part->component<NVWalkingGameCharacter>();
                setEnabled(chr_ != nullptr);
            }
            break;
        case In::Left:
            release(payload.asObject<engine::Body>());
            break;
    }
    return {};
}

void NVMapGameCharacterFilter::release(const engine::Body* body) {
    // Another body that leaves does not concern the character held here.
    if (!chr_ || &chr_->controller->rb() != body) {
        return;
    }
    chr_ = nullptr;
    // Still enabled means still waiting: `Entered` was never fired for this character, so `Left`
    // is not fired either.
    if (enabled()) {
        setEnabled(false);
    } else {
        fireTrigger(Out::Left, body);
    }
}

void NVMapGameCharacterFilter::eachFrame() {
    if (!chr_) {
        setEnabled(false);
        return;
    }
    // Names the condition that fails right now: on the ground that is `OnAir`. A filter of `OnAir`
    // thus waits for a jump or fall, no filter lets the character pass at once, and both together
    // never do.
    const Filters unmet = chr_->controller->feet->onGround() ? OnAir : OnGround;
    if (!(filters & unmet)) {
        // Disabled before firing, so that if a receiver makes the character leave during the call,
        // `release` sees it as passed on and fires `Left`.
        setEnabled(false);
        fireTrigger(Out::Entered, chr_->controller->rb());
    }
}

void NVMapGameCharacterFilter::describe(engine::TypeBuilder<NVMapGameCharacterFilter>& type) {
    type.base<KXModifierPos>().field("filters", &NVMapGameCharacterFilter::filters);
}
ENGINE_REGISTER(NVMapGameCharacterFilter);

}  // namespace quillon
