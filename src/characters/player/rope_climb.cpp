/*
 * Lets the hero catch a rope, climb it by command and let go. The rope climber asks through its
 * shouldWalk callback whether he takes a rope, and a yes also starts this action. From then on
 * each update asks the same question again, turns the walk command into input for the climber and
 * picks a clip from the speed that results. Saying no, or losing the rope, ends the climb and
 * gives his body its normal settings back.
 */
#include "characters/player/rope_climb.hpp"

#include <algorithm>

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation_syncs.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/player/player_jump.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"
#include "physics/ropes/rope_climber.hpp"
#include "physics/ropes/rope_data.hpp"

namespace quillon {

namespace {

// Each is followed by the state for hanging still.
constexpr int facingState = 0;
// Moving states are 0 and 2, so hanging still is 1 or 3: animate() adds one.
constexpr int straightState = 2;

constexpr float walkAwayInput = 0.5f;
constexpr float stillSpeedShare = 0.1f;
constexpr float hangingAngularDrag = 20.0f;

}  // namespace

void KXCharacter2RopeClimbAction::whenStarted() {
    ropeClimber->shouldWalk = bind(&KXCharacter2RopeClimbAction::_shouldWalk);
}

bool KXCharacter2RopeClimbAction::isHorizontal() const {
    return ropeClimber->isHorizontal();
}

void KXCharacter2RopeClimbAction::cancelClimb() {
    ropeClimber->cancelClimb(climbCancelTime);
}

bool KXCharacter2RopeClimbAction::_shouldWalk(NVRope& rope) {
    if (!shouldWalk(rope)) {
        return false;
    }
    if (const auto* preset = NVRopeData::Shared()->ropeInfos.find(rope.RopeResourceID())) {
        engine::audio::setSwitch(ropeSwitch, preset->tag,
                                 cutoutController().anim().as<engine::Component>()->object());
    }
    return true;
}

// With no walk target he accepts any rope. Under direct steering he refuses only while he stands
// on the ground and pushes sideways by more than 0.5. When sent to a point, he accepts only the
// very rope that he was sent to.
bool KXCharacter2RopeClimbAction::shouldWalk(const NVRope& rope) {
    const NVBaseWalkAction& walk = *jumpAction->walkAction;
    if (walk.hasTarget()) {
        const bool sentHere =
            walk.walkTarget.type == walkType::rope && walk.walkTarget.rope == &rope;
        if (walk.followsDirection() ? walksOnGround() : !sentHere) {
            return false;
        }
    }
    // Has a side effect: if the action is not running yet, this tries to start it, and a refusal
    // there also refuses the rope.
    return activeAction() || handleAction();
}

bool KXCharacter2RopeClimbAction::walksOnGround() const {
    return feet().onGround() && std::abs(jumpAction->walkAction->targetx()) > walkAwayInput;
}

void KXCharacter2RopeClimbAction::doActionForced() {
    // No group is set, because animate() starts its clips itself.
    animController().setCurrentGroup(anim_groups::none);
    setHolding(true);
}

bool KXCharacter2RopeClimbAction::update() {
    const Ref<NVRope> rope = ropeClimber->CurrentRope();
    if (!rope || !_shouldWalk(*rope)) {
        cancel();
        return false;
    }
    animate(followCommand());
    return true;
}

void KXCharacter2RopeClimbAction::cancel() {
    // The rope may already be gone when update() calls this, and then there is nothing to let go
    // of.
    if (ropeClimber->CurrentRope()) {
        cancelClimb();
    }
    setHolding(false);
}

// Calls must alternate, true first. A second true would save the raised drag as the normal one,
// and false writes back whatever was saved.
void KXCharacter2RopeClimbAction::setHolding(bool holding) {
    StateChanged(holding);
    if (holding) {
        normalAngularDrag_ = rb().angularDrag();
    }
    // Hanging only ever raises the drag: 5 becomes 20, but 30 stays 30. Rotation is freed so that
    // he can swing, and the controller stops setting it meanwhile.
    rb().setAngularDrag(holding ? std::max(normalAngularDrag_, hangingAngularDrag)
                                : normalAngularDrag_);
    rb().setFreezeRotation(!holding);
    controller().setUpdatesRotation(!holding);
}

int KXCharacter2RopeClimbAction::followCommand() {
    NVBaseWalkAction& walk = *jumpAction->walkAction;
    if (!walk.hasTarget()) {
        return facingState;
    }
    if (walk.followsDirection()) {
        return followDirection(walk.walkTarget.pos);
    }

    // The climber gets a direction, not a distance. With piece 7 as target and him at 4, the
    // difference of 3 is clamped to 1. At 0 the target is dropped and the input becomes zero,
    // which stops him.
    const int piecesAway = walk.walkTarget.ropePieceIndex - ropeClimber->CurrentPieceIndex();
    if (piecesAway == 0) {
        walk.cancelTarget();
    }
    ropeClimber->setInput({0.0f, static_cast<float>(engine::clamp(piecesAway, -1, 1))});
    return facingState;
}

int KXCharacter2RopeClimbAction::followDirection(Vec2 input) {
    const float speed = ropeClimber->setInput(input);
    if (isHorizontal()) {
        // Below a tenth of the target speed he keeps facing as he was, so that small movements do
        // not flip him.
        if (std::abs(speed) > stillSpeedShare * ropeClimber->targetVelocity) {
            // On a rope that is not reversed, positive speed turns him left; on a reversed one,
            // right.
            look((speed > 0.0f) == ropeClimber->isRopeReversed());
        }
        return facingState;
    }
    if (std::abs(input.x) <= NVBaseWalkAction::MIN_INPUT) {
        return straightState;
    }
    look(input.x > 0.0f);
    return facingState;
}

bool KXCharacter2RopeClimbAction::look(bool right) {
    engine::Body& hand = *ropeClimber->HandRb();
    // Turning him must not move the hand that holds the rope, so its rotation is put back and the
    // connection is corrected to match.
    const float rotation = hand.rotation();
    if (!controller().look(right)) {
        return false;
    }
    hand.setRotation(rotation);
    ropeClimber->fixConnectionRotation();
    return true;
}

void KXCharacter2RopeClimbAction::animate(int state) {
    const float top = ropeClimber->targetVelocity;
    const float velocity = engine::clamp(ropeClimber->CurrentVelocity(), -top, top);
    const bool still = std::abs(velocity) < stillSpeedShare * top;
    const int group = isHorizontal() ? horizontalClimbAnimGroup : climbAnimGroup;
    const auto shown =
        animController().stateGroups().at(group).states.at(still ? state + 1 : state);

    ITBAnimation& animation = *cutoutController().anim();
    CutoutClip clip = animation.animAt(shown.index);
    // Negative velocity leads down on a normal rope and up on a reversed one. Horizontal ropes
    // have no descent.
    const bool descending =
        !still && !isHorizontal() && (velocity < 0.0f) != ropeClimber->isRopeReversed();
    // Climbing down plays the loop in reverse, with both ends one frame later: 10 to 20 becomes 11
    // to 21.
    if (descending && clip.mode == ClipMode::Loop) {
        clip.mode = ClipMode::BackwardLoop;
        ++clip.startFrame;
        ++clip.endFrame;
    }

    ClipEntry playing = animation.currentState();
    // Restarts only when the wanted clip differs from the one playing; otherwise it would jump to
    // its start on every update.
    if (!playing || !(clip == *playing)) {
        playing = animation.playAnimation(shown.index, clip.mode);
        playing->startFrame = clip.startFrame;
        playing->endFrame = clip.endFrame;
    }
    // Moving clips follow the climb: a state speed of 1.5 at velocity 2 plays at 3. A still clip
    // keeps its own speed, as it would otherwise freeze.
    playing->speed = still ? shown.speed : shown.speed * std::abs(velocity);
}

void KXCharacter2RopeClimbAction::describe(engine::TypeBuilder<KXCharacter2RopeClimbAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("jumpAction", &KXCharacter2RopeClimbAction::jumpAction)
        .field("climbCancelTime", &KXCharacter2RopeClimbAction::climbCancelTime)
        .field("climbAnimGroup", &KXCharacter2RopeClimbAction::climbAnimGroup)
        .field("horizontalClimbAnimGroup", &KXCharacter2RopeClimbAction::horizontalClimbAnimGroup)
        .field("ropeSwitch", &KXCharacter2RopeClimbAction::ropeSwitch)
        .field("frontPartManager", &KXCharacter2RopeClimbAction::frontPartManager)
        .field("ropeClimber", &KXCharacter2RopeClimbAction::ropeClimber);
}
ENGINE_REGISTER(KXCharacter2RopeClimbAction);

}  // namespace quillon
