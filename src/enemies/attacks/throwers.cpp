/*
 * Runs ranged attacks on one clock: a random wait below 0, then the clip, then a throw as the
 * clock passes throwDelay. The base class decides when to throw and at what point, and leaves the
 * throw itself to throwBullet(). The basic thrower takes a bullet from a pool and asks the virtual
 * bulletVel() for its velocity. The serial thrower builds on this by winding the clock back, and
 * the spread one by throwing several times with velocities of its own.
 */
#include "enemies/attacks/throwers.hpp"

#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon {

namespace {

constexpr float blindThrowReach = 3.0f;  // In throw offsets.
constexpr float lobSine = 0.57357645f;
constexpr float lobCosine = 0.81915206f;

}  // namespace

Vec2 NVWalkingCharacterRangedAttack::detectionCenter() const {
    return Vec2(character->tr().position()) + Vec2(0.0f, detectionCenterY);
}

// Goes through the character's transform, unlike detectionCenter(), whose height is added in world
// axes.
Vec3 NVWalkingCharacterRangedAttack::throwPos() const {
    return character->tr().transformPoint(engine::toVec3(throwOffset));
}

bool NVWalkingCharacterRangedAttack::doAction() {
    const Ref<NVWalkingGameCharacter> target = character->Target();
    // The comparison is strict, so a radius of 0 never starts the attack.
    return startIf(target &&
                   glm::distance(Vec2(target->center()), detectionCenter()) < detectRadius);
}

void NVWalkingCharacterRangedAttack::doActionForced() {
    time_ = -engine::random::range(0.0f, randomAttackDelay);
    controller().stop();
}

bool NVWalkingCharacterRangedAttack::update() {
    const bool hadStarted = started();
    // Both flags are read before the clock moves, so that the clip and the throw each happen once,
    // on the crossing. With a throwDelay of 0 and no random wait, the throw would count as already
    // done.
    const bool hadThrown = throwed();
    time_ += engine::time::delta();
    if (!started()) {
        return true;
    }
    if (!hadStarted) {
        totalTime_ = playGroupOnce(animController(), animGroupIndex) - clipOverlap + finishDelay;
        if (character->Target()) {
            // Faces the target once, as the clip starts. Lobs follow the facing, so this settles
            // which side they go to.
            character->look(character->targetRelativePos().x);
        }
    }
    if (!hadThrown && throwed()) {
        throwBullet(aimPoint());
    }
    // Read after the throw, as throwBullet() may have wound time_ back to keep the attack going.
    return time_ <= totalTime_;
}

Value NVWalkingCharacterRangedAttack::handleInput(int /*port*/, const Value& /*payload*/) {
    return handleAction();
}

Vec2 NVWalkingCharacterRangedAttack::aimPoint() const {
    if (character->Target()) {
        return character->Target()->center();
    }
    // With no target it aims along its own throw offset: an offset of (1, 0.5) facing left gives a
    // point 3 to the left and 1.5 up.
    return Vec2(character->tr().position()) +
           throwOffset * Vec2(facingSign(*character), 1.0f) * blindThrowReach;
}

void NVWalkingCharacterRangedAttack::describe(
    engine::TypeBuilder<NVWalkingCharacterRangedAttack>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("detectRadius", &NVWalkingCharacterRangedAttack::detectRadius)
        .field("animGroupIndex", &NVWalkingCharacterRangedAttack::animGroupIndex)
        .field("throwOffset", &NVWalkingCharacterRangedAttack::throwOffset)
        .field("detectionCenterY", &NVWalkingCharacterRangedAttack::detectionCenterY)
        .field("randomAttackDelay", &NVWalkingCharacterRangedAttack::randomAttackDelay)
        .field("finishDelay", &NVWalkingCharacterRangedAttack::finishDelay)
        .field("throwDelay", &NVWalkingCharacterRangedAttack::throwDelay);
}

Vec2 KXWalkingCharacterThrower::bulletVel(Vec2 offset) const {
    const float facing = facingSign(*character);
    if (maxVel < 0.0f) {
        return {-maxVel * facing, 0.0f};
    }
    if (bulletRes->gravityScale() == 0.0f) {
        // Without gravity the bullet flies straight along the offset, whichever way the character
        // faces.
        return engine::normalized(offset) * maxVel;
    }
    Vec2 lob = Mathf2::projectilePower2D(offset, lobSine, lobCosine, engine::physics::gravity().y);
    // Where no usable lob comes out, it takes the same angle with a speed based on detectRadius:
    // 10 gives about (10, 7), which a maxVel of 6 cuts to about (4.9, 3.4).
    if (!engine::isFinite(lob) || offset.x == 0.0f) {
        lob = Vec2(1.0f, lobSine / lobCosine) * detectRadius;
    }
    lob = engine::clampLength(lob, maxVel);
    // A target behind is not thrown at: facing right, a lob of (-4, 3) becomes (4, 3).
    return {std::abs(lob.x) * facing, lob.y};
}

void KXWalkingCharacterThrower::whenCreated() {
    bulletRes->ensureEffects();
}

void KXWalkingCharacterThrower::throwBullet(Vec2 target) {
    // The bullet goes under the character's parent, so that it doesn't move along with its
    // thrower.
    const Ref<KXBasicBullet> bullet =
        KXBasicBullet::takeFromPool(*bulletRes, character->tr().parent(), throwPos());
    bullet->setVelocity(bulletVel(target - Vec2(throwPos())));
    bullet->object().setLayer(layers::damage);
}

void KXWalkingCharacterThrower::describe(engine::TypeBuilder<KXWalkingCharacterThrower>& type) {
    type.base<NVWalkingCharacterRangedAttack>()
        .field("maxVel", &KXWalkingCharacterThrower::maxVel)
        .field("bulletRes", &KXWalkingCharacterThrower::bulletRes);
}
ENGINE_REGISTER(KXWalkingCharacterThrower);

void KXWCMultiSerialThrower::whenCreated() {
    KXWalkingCharacterThrower::whenCreated();
    // Without a first draw the count would be 0, and the very first throw would wind the clock
    // back.
    drawCount();
}

void KXWCMultiSerialThrower::throwBullet(Vec2 target) {
    KXWalkingCharacterThrower::throwBullet(target);
    if (--nextRepatCount_ <= 0) {
        // Puts the clock back before the clip, so the same action waits and throws again. With a
        // count of 3, the third throw is followed by a fourth in that action. A count of 1 or less
        // does this at each throw, and the action then doesn't end by itself.
        time_ = -attackDelay;
        drawCount();
    }
}

void KXWCMultiSerialThrower::drawCount() {
    // The 1 added lets maxRepeatCount itself be drawn.
    nextRepatCount_ = engine::random::range(minRepeatCount, maxRepeatCount + 1);
}

void KXWCMultiSerialThrower::describe(engine::TypeBuilder<KXWCMultiSerialThrower>& type) {
    type.base<KXWalkingCharacterThrower>()
        .field("maxRepeatCount", &KXWCMultiSerialThrower::maxRepeatCount)
        .field("minRepeatCount", &KXWCMultiSerialThrower::minRepeatCount)
        .field("attackDelay", &KXWCMultiSerialThrower::attackDelay);
}
ENGINE_REGISTER(KXWCMultiSerialThrower);

void KXWCSpreadThrower::throwBullet(Vec2 target) {
    // The defaults give steps of 35: -35, 0 and 35. A count of 1 throws at minAngle alone, and the
    // max() keeps the division from being by 0.
    const float step = (maxAngle - minAngle) / static_cast<float>(std::max(count - 1, 1));
    for (int i = 0; i < count; ++i) {
        // Must be set before the throw, which reads it back through bulletVel(). The target
        // therefore has no say in the direction.
        VEL_ = engine::rotated({maxVel, 0.0f}, minAngle + step * static_cast<float>(i));
        KXWalkingCharacterThrower::throwBullet(target);
    }
}

void KXWCSpreadThrower::describe(engine::TypeBuilder<KXWCSpreadThrower>& type) {
    type.base<KXWalkingCharacterThrower>()
        .field("count", &KXWCSpreadThrower::count)
        .field("minAngle", &KXWCSpreadThrower::minAngle)
        .field("maxAngle", &KXWCSpreadThrower::maxAngle);
}
ENGINE_REGISTER(KXWCSpreadThrower);

}  // namespace quillon
