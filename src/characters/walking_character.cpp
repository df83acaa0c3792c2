/*
 * Arbitrates between walking and the character's actions, at most one of which is active. Each
 * physics step either updates the active action or walks toward the target and offers control to
 * the listed actions. Outside callers take over through the interrupt and forced methods, which
 * stop the walk and cancel the old action before the new one begins. Movement, turning and
 * animation are delegated to the controller, and the position and size helpers derive from its
 * transform, whose origin is at the feet.
 */
#include "characters/walking_character.hpp"

#include <algorithm>

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

namespace {

enum InputPort { setSpeedPort = 1, interruptPort = 2 };

}  // namespace

// A null collider, or one without a body, gives null. The character is looked up on the body, so a
// collider on a child object can still lead to it.
Ref<NVWalkingGameCharacter> NVWalkingGameCharacter::getCharacterFromCollider(
    const engine::Collider* collider) {
    const Ref<engine::Body> body = collider ? collider->body() : nullptr;
    return body ? body->component<NVWalkingGameCharacter>() : nullptr;
}

void NVWalkingGameCharacter::whenCreated() {
    health.onChange.add(bind([this](KXAmount&, float old) {
        // Fires on the crossing only: health going from 3 to -1 reports a death, and from -1 to -2
        // does not. A character that is healed above 0 can die again.
        if (old > 0.0f && dead()) {
            fireEvent(Event::Died);
        }
    }));
}

void NVWalkingGameCharacter::eachPhysicsStep() {
    if (activeAction_) {
        if (!activeAction_->update()) {
            setActiveAction(nullptr);
        }
        // A step in which the action ends does nothing more, so walking and the other actions wait
        // for the next one. Such an ending does not call cancel(), so an action must do its own
        // tidying before it answers false.
        return;
    }

    walkTowardTarget();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        NVWalkingCharacterAction* action = actions[i];
        // doAction() has already started the action when it answers true, so it only needs
        // recording. List order decides between several willing actions.
        if (action && action->doAction()) {
            setActiveAction(action);
            return;
        }
    }
}

void NVWalkingGameCharacter::setActiveAction(NVWalkingCharacterAction* action) {
    // Setting the same action again keeps the start time. A forced restart still renews it,
    // because the cancelling passes through null first.
    if (activeAction_ != action) {
        lastStateTime_ = engine::time::now();
    }
    activeAction_ = action;
}

void NVWalkingGameCharacter::cancelActiveAction() {
    if (activeAction_) {
        activeAction_->cancel();
        setActiveAction(nullptr);
    }
}

// An action gives way only to a strictly higher priority: one of 2 refuses another 2 and yields to
// 3. A running turn likewise refuses equal priorities.
bool NVWalkingGameCharacter::canBeInterruptedByPriority(int priority) const {
    const bool blockedByTurn = controller->turning() && turningPriority >= priority;
    return !blockedByTurn && (!activeAction_ || activeAction_->priority() < priority);
}

bool NVWalkingGameCharacter::interruptByPriority(int priority) {
    if (!canBeInterruptedByPriority(priority)) {
        return false;
    }
    controller->resetTurnTime();
    interrupCurrentAction();
    return true;
}

void NVWalkingGameCharacter::forcedSetCurrentAction(NVWalkingCharacterAction& action) {
    controller->stopSilent();
    // The old action is cancelled before the new one is recorded and started. If both are the
    // same, its cancel() thus runs ahead of its fresh start and cannot undo it.
    cancelActiveAction();
    setActiveAction(&action);
    action.doActionForced();
}

bool NVWalkingGameCharacter::forcedSetCurrentActionByPriority(NVWalkingCharacterAction& action) {
    // A refusal leaves the walk, the turn and the active action untouched.
    if (!interruptByPriority(action.priority())) {
        return false;
    }
    setActiveAction(&action);
    action.doActionForced();
    return true;
}

void NVWalkingGameCharacter::interrupCurrentAction() {
    stopWalk();
    cancelActiveAction();
}

void NVWalkingGameCharacter::stopWalk() {
    // The larger index wins, so a target group below the plain idle one falls back to plain idle.
    controller->stop(target ? std::max(idleAnimGroupForTarget, anim_groups::idle)
                            : anim_groups::idle);
}

// Needs a target; callers check for one first.
Vec2 NVWalkingGameCharacter::targetRelativePos() const {
    return target->center() - center();
}

// While an action runs, the target is only stored: no turn and no event. Otherwise the enemy must
// not be null, since facing it reads its centre.
void NVWalkingGameCharacter::lockToEnemy(NVWalkingGameCharacter* enemy) {
    target = enemy;
    if (!activeAction_) {
        faceTarget();
        fireEvent(Event::TargetDetected);
    }
}

void NVWalkingGameCharacter::releaseEnemy() {
    target = nullptr;
    stopWalk();
}

void NVWalkingGameCharacter::faceTarget() {
    if (controller->look(targetRelativePos().x > 0.0f)) {
        stopWalk();
    }
}

void NVWalkingGameCharacter::walkTowardTarget() {
    // A negative distance switches off the turning toward the target as well as the walking.
    if (!target || minWalkDistance < 0.0f) {
        return;
    }
    faceTarget();

    const float dx = targetRelativePos().x;
    // With a minWalkDistance of 2, a target at -3 is walked to leftward, and one at -1.5 stops the
    // walk.
    if (std::abs(dx) <= minWalkDistance) {
        if (controller->walking()) {
            stopWalk();
        }
    } else if (controller->touchingWall(dx >= 0.0f)) {
        if (controller->walking()) {
            controller->stop();
        }
    } else if (!controller->walking()) {
        // Sent only when no walk is under way, so a changed walkSpeed is not passed on here until
        // the walk has stopped.
        controller->walk(walkSpeed * engine::sign(dx));
    }
}

bool NVWalkingGameCharacter::facingRight() const {
    return tr().localScale().x > 0.0f;
}

bool NVWalkingGameCharacter::look(float velx, const Callback<>& beforeFlip) {
    const float backward = facingRight() ? -velx : velx;
    // Speed against the facing counts as positive: facing right, a velx of -3 gives 3. The negated
    // comparison also rejects a velocity that is not a number.
    if (!(backward > TBCharacterControllerBase::stillSpeedShare * walkSpeed)) {
        return false;
    }
    // Runs while the character still faces the old way.
    beforeFlip();
    flip();
    return true;
}

float NVWalkingGameCharacter::flip() {
    controller->look(!facingRight());
    return tr().localScale().x;
}

NVAnimationController& NVWalkingGameCharacter::animController() const {
    return *controller->animController;
}

engine::Transform& NVWalkingGameCharacter::tr() const {
    return controller->Tr();
}

Vec3 NVWalkingGameCharacter::center() const {
    return bottom() + tr().up() * (size().y / 2.0f);
}

// The inverse of center(): it steps back down half the height to place the feet.
void NVWalkingGameCharacter::setCenter(Vec3 point) {
    tr().setPosition(point - tr().up() * (size().y / 2.0f));
}

Vec3 NVWalkingGameCharacter::top() const {
    return bottom() + Vec3(0.0f, size().y, 0.0f);
}

Vec3 NVWalkingGameCharacter::bottom() const {
    return tr().position();
}

Vec2 NVWalkingGameCharacter::size() const {
    // The unscaled width is half the height. A height of 2 at scale (-1, 1) gives (-1, 2).
    return Vec2(tr().localScale()) * Vec2(height / 2.0f, height);
}

Vec2 NVWalkingGameCharacter::physicalCenter() const {
    return controller->rb().worldCenterOfMass();
}

bool NVWalkingGameCharacter::dead() const {
    return health.current() <= 0.0f;
}

void NVWalkingGameCharacter::destroySelf() {
    engine::destroy(object());
}

void NVWalkingGameCharacter::fireEvent(Event event) {
    onEvent(*this, event);
}

Value NVWalkingGameCharacter::handleInput(int port, const Value& payload) {
    switch (port) {
        case setSpeedPort:
            walkSpeed = payload.asFloat();
            return {};
        case interruptPort:
            return interruptByPriority(payload.asInt());
        default:
            // Zero has no direction to face, so it means a turn, and the answer is the sign of the
            // new facing instead of the payload.
            if (payload.asFloat() == 0.0f) {
                return engine::sign(flip());
            }
            look(payload.asFloat());
            return payload;
    }
}

void NVWalkingGameCharacter::describe(engine::TypeBuilder<NVWalkingGameCharacter>& type) {
    type.field("controller", &NVWalkingGameCharacter::controller)
        .field("target", &NVWalkingGameCharacter::target)
        .field("health", &NVWalkingGameCharacter::health)
        .field("walkSpeed", &NVWalkingGameCharacter::walkSpeed)
        .field("idleAnimGroupForTarget", &NVWalkingGameCharacter::idleAnimGroupForTarget)
        .field("turningPriority", &NVWalkingGameCharacter::turningPriority)
        .field("height", &NVWalkingGameCharacter::height)
        .field("minWalkDistance", &NVWalkingGameCharacter::minWalkDistance)
        .field("side", &NVWalkingGameCharacter::side)
        .field("actions", &NVWalkingGameCharacter::actions)
        .method("destroySelf", &NVWalkingGameCharacter::destroySelf)
        .method("flip", &NVWalkingGameCharacter::flip)
        .method("interrupCurrentAction", &NVWalkingGameCharacter::interrupCurrentAction)
        .method("releaseEnemy", &NVWalkingGameCharacter::releaseEnemy);
}
ENGINE_REGISTER(NVWalkingGameCharacter);

}  // namespace quillon
