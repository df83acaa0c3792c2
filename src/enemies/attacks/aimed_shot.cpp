/*
 * Throws a pooled bullet partway through an animation. A request passes through attackWith, which
 * stores the point and the aiming mode and then makes the character force this action, so
 * doActionForced starts the clock. update() fires once when the delay has passed, and only then is
 * the stored point turned into a world position and a launch velocity. The subclass also records
 * what it fires, so that a port can destroy those bullets together.
 */
#include "enemies/attacks/aimed_shot.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon {

void NVWCSimpleRangeAttack::setMode(BulletVelocityCalculationMode mode, bool on) {
    // Other bits stay as they are: adding 16 to 1 gives 17, and removing it gives 1 again.
    velocityMode = BulletVelocityCalculationMode{on ? velocityMode | mode : velocityMode & ~mode};
}

bool NVWCSimpleRangeAttack::handleAction() {
    return attackWith(target, CHARACTER_TARGET, true);
}

bool NVWCSimpleRangeAttack::attackToRelativePos(Vec3 point) {
    // fireBullet starts the bullet at throwOffset, so adding it here makes the point relative to
    // the throwing spot rather than to the feet.
    return attackWith(point + engine::toVec3(throwOffset), RELATIVE_TARGET, true);
}

void NVWCSimpleRangeAttack::doActionForced() {
    totalTime_ = playGroup(animController(), animGroupIndex, true);
    if (animController().stateGroups().at(animGroupIndex).playMode != GroupPlayMode::Ordered) {
        // Outside Ordered mode the action ends a little before its clip does.
        totalTime_ -= clipOverlap;
    }
    time_ = 0.0f;
}

bool NVWCSimpleRangeAttack::update() {
    const bool hadThrown = time_ >= throwDelay;
    time_ += engine::time::delta();
    // Comparing before and after the advance fires on one update only: with a delay of 0.3, the
    // update from 0.29 to 0.31. If totalTime_ is shorter than the delay, the action can end
    // without a shot.
    if (!hadThrown && time_ >= throwDelay) {
        fireBullet(target);
    }
    return time_ <= totalTime_;
}

Value NVWCSimpleRangeAttack::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::AtWorldPoint:
            return attackWith(payload.asVector(), RELATIVE_TARGET, false);
        case In::TurnAndAtRelativePoint: {
            const Vec3 point = payload.asVector();
            character->look(engine::sign(point.x) * character->walkSpeed);
            // Local x points ahead once the character has turned, so the side is dropped: (-5, 1)
            // becomes a left turn and a local (5, 1).
            return attackToRelativePos({std::abs(point.x), point.y, point.z});
        }
        case In::AtRelativePoint:
            return attackToRelativePos(payload.asVector());
    }
    return handleAction();
}

Ref<KXBasicBullet> NVWCSimpleRangeAttack::fireBullet(Vec3 point) {
    const engine::Transform& thrower = character->tr();
    if (hasMode(CHARACTER_TARGET)) {
        if (!character->Target()) {
            return nullptr;
        }
        // Read at the moment of the throw, so the shot follows a target that moved during the
        // wind-up.
        point = character->Target()->center();
    } else if (hasMode(RELATIVE_TARGET)) {
        point = thrower.transformPoint(point);
    }
    const Vec3 start = thrower.transformPoint(engine::toVec3(throwOffset));
    const Ref<KXBasicBullet> bullet =
        KXBasicBullet::takeFromPool(*bulletRes, thrower.parent(), start);
    // Gravity is scaled by this bullet's own factor, so the computed arc matches its fall.
    bullet->setVelocity(
        launchVelocity(point - start, engine::physics::gravity().y * bullet->gravityScale()));
    return bullet;
}

bool NVWCSimpleRangeAttack::attackWith(Vec3 point, BulletVelocityCalculationMode mode, bool on) {
    // Checked before anything is stored, so a refused request cannot redirect a shot in progress.
    // A shot also refuses a second request of its own priority.
    if (!character->canBeInterruptedByPriority(priority())) {
        return false;
    }
    target = point;
    setMode(mode, on);
    character->forcedSetCurrentAction(*this);
    return true;
}

Vec2 NVWCSimpleRangeAttack::launchVelocity(Vec2 offset, float gravity) const {
    if (hasMode(ConstantXVelocity)) {
        float flightTime = 0.0f;
        return Mathf2::projectilePower2DFromXVelocity(offset, velocity, gravity, flightTime);
    }
    const Vec2 aim = engine::rotated({1.0f, 0.0f}, angle);
    const Vec2 exact = Mathf2::projectilePower2D(offset, aim.y, aim.x, gravity);
    // Without a finite solution the bullet leaves at half speed along the angle, mirrored toward
    // the target: an aim of (0.8, 0.6) with velocity 10 and a target on the left gives (-4, 3). A
    // solution that is too fast keeps its direction but loses speed, and so falls short.
    if (engine::isFinite(exact)) {
        return engine::clampLength(exact, velocity);
    }
    return Vec2(offset.x > 0.0f ? aim.x : -aim.x, aim.y) * (velocity / 2.0f);
}

void NVWCSimpleRangeAttack::describe(engine::TypeBuilder<NVWCSimpleRangeAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("bulletRes", &NVWCSimpleRangeAttack::bulletRes)
        .field("animGroupIndex", &NVWCSimpleRangeAttack::animGroupIndex)
        .field("throwOffset", &NVWCSimpleRangeAttack::throwOffset)
        .field("velocity", &NVWCSimpleRangeAttack::velocity)
        .field("angle", &NVWCSimpleRangeAttack::angle)
        .field("velocityMode", &NVWCSimpleRangeAttack::velocityMode)
        .field("throwDelay", &NVWCSimpleRangeAttack::throwDelay)
        .field("target", &NVWCSimpleRangeAttack::target);
}
ENGINE_REGISTER(NVWCSimpleRangeAttack);

Value NVWCRangeAttackWithBulletList::handleInput(int port, const Value& payload) {
    if (port != INPUT_START_ID) {
        return NVWCSimpleRangeAttack::handleInput(port, payload);
    }
    // The list is emptied first, because a bullet being handed back erases itself from bullets_,
    // which would disturb a loop over that same list.
    for (const Ref<KXBasicBullet>& bullet : std::exchange(bullets_, {})) {
        if (bullet) {
            bullet->destroy();
        }
    }
    return {};
}

Ref<KXBasicBullet> NVWCRangeAttackWithBulletList::fireBullet(Vec3 point) {
    const Ref<KXBasicBullet> bullet = NVWCSimpleRangeAttack::fireBullet(point);
    if (bullet) {
        bullets_.push_back(bullet);
        // Forgetting the bullet as it goes back to the pool keeps the port from destroying it
        // after someone else has taken it.
        bullet->beforeHandingBack(bind([this, bullet] { std::erase(bullets_, bullet); }));
    }
    return bullet;
}
ENGINE_REGISTER(NVWCRangeAttackWithBulletList);

}  // namespace quillon
