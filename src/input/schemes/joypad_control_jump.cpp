/*
 * Turns a request for a jump into a jump of the hero, a mushroom under him or a second jump in
 * mid-air, tried in that order. `handleMushroomInput` stores direction and time in `waitingJump_`;
 * `handleWaitingJumpPulseIfExist` delivers the jump and, if the hero cannot use it, has
 * `findJumpPlace` look for ground. A try that finds nothing leaves the request in place, so that a
 * later call can repeat it until its time runs out. `targetCharacter_` adds where he last stood,
 * which can replace his present place as the start of the search.
 */
#include "characters/player/player.hpp"
#include "characters/player/rope_climb.hpp"
#include "characters/player/wall_slide.hpp"
#include "engine/physics/body.hpp"
#include "game/tuning/game_values.hpp"
#include "input/joypad/joypad.hpp"
#include "input/schemes/joypad_control.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

// How far the line goes on past the point. With a unit `dir` the whole line is 2 + 0.9 = 2.9 long,
// which the search cuts into 7 stretches.
constexpr float reachAhead = 0.9f;
/// A jump off the ground starts from where he was this many steps ago.
constexpr float stepsBack = 2.5f;
/// A jump in the air starts from where he will be this much later.
constexpr float airLeadTime = 0.03f;
constexpr float ropeRiseShare = 0.1f;
constexpr float sideWallReach = 0.55f;
// A unit normal with a y of 0.8 leans about 37 degrees from upright. From that value up, the
// surface counts as floor and not as wall.
constexpr float flattestWallNormalY = 0.8f;
constexpr float steepestFloorNormalY = 0.675442457f;

/// Looks for ground behind `point`, from which a mushroom would throw it along `dir`.
growMushrommParams probe(Vec2 point, Vec2 dir) {
    return simpleGrowMushroomPosition(point,
                                      point - dir * KXJoypadControl::MAX_MUSHROOM_GROW_DISTANCE,
                                      point + dir * reachAhead, KXBaseControl::growableLayerMask);
}

// For a point at height 10 the line runs from 6 up to 8.9, so this looks for floors about 1.1 to 4
// below, deeper than an upright probe from the point itself. Steep ground is left out by its
// normal.
bool isPositionCloseToGround(Vec2 point) {
    const growMushrommParams floor =
        probe(point - Vec2(0.0f, KXJoypadControl::MAX_MUSHROOM_GROW_DISTANCE), {0.0f, 1.0f});
    return floor.CanGrowMushroom() && floor.groundNormal.y >= steepestFloorNormalY;
}

Vec2 wallJumpDirection(bool toTheRight) {
    const KXGameValues& values = *KXGameValues::Shared();
    return {toTheRight ? values.joypadWallJumpCos : -values.joypadWallJumpCos,
            values.joypadWallJumpSin};
}

// A jump to the right needs a wall on the left, so the line is moved 0.55 against the jump. A
// floor met this way is struck out through the type alone: its position and normal stay filled in,
// so callers have to ask `CanGrowMushroom`.
growMushrommParams probeSideWall(Vec2 origin, bool toTheRight) {
    growMushrommParams wall =
        probe(origin + Vec2(toTheRight ? -sideWallReach : sideWallReach, 0.0f),
              wallJumpDirection(toTheRight));
    if (wall.groundNormal.y >= flattestWallNormalY) {
        wall.setCanGrowMushroom(false);
    }
    return wall;
}

KXGameValues::JumpType jumpTypeOf(const KXCharacter2& player, bool comingFromJoystick) {
    using enum KXGameValues::JumpType;
    // Asked first, so that a flick of the stick on a rope still counts as a rope jump.
    if (player.climbing()) {
        return player.climber->isHorizontal() ? HorizontalRope : Rope;
    }
    if (comingFromJoystick) {
        return Joystick;
    }
    return player.onGround() ? Ground : Air;
}

}  // namespace

// A change of hero forgets the ground time, while setting the same one again keeps it. Without the
// reset a new hero could jump from where the former one stood.
void KXJoypadControl::characterInfo::setChr(const Ref<NVWalkingGameCharacter>& value) {
    if (value != chr) {
        chr = value;
        lastGroundTime = longAgo;
    }
}

void KXJoypadControl::characterInfo::update() {
    // The feet may not have had this step yet, so see that their ground has not just run out.
    const NVBaseMover* feet = chr ? chr->controller->feet.get() : nullptr;
    if (feet && feet->onGround() && engine::time::now() < feet->lastGroundTime()) {
        // Goes back along his velocity: at a speed of 6 and with steps of 0.02 s, the place lies 6
        // * 0.05 = 0.3 behind his centre.
        lastGroundPos = Vec2(chr->center()) -
                        chr->controller->rb().velocity() * (stepsBack * engine::time::stepLength);
        lastGroundTime = engine::time::now();
    }
}

// `resetJumpDir_` is a latch that makes one press give one flick: a call without the button sets
// it, the first call with the button uses it up. That happens even if there is no joypad yet, so
// such a press is not made good later.
void KXJoypadControl::readJumpButton(bool ignoreFilters) {
    if (!input_.Jump()) {
        resetJumpDir_ = true;
    } else if (std::exchange(resetJumpDir_, false) && currentUI_) {
        // Comes back to `jump` as a flick on the screen does, unless a stick is pushed down.
        currentUI_->handleDirection(input_.JumpDir(), true, ignoreFilters);
    }
}

void KXJoypadControl::jump(const JumpArgs& request) {
    if (!canSendInput()) {
        return;
    }
    const Vec2 jumped =
        handleMushroomInput(request.dir, request.comingFromJoystick, request.ignoreFilters);
    // `jumped` is the direction after all corrections, so the event shows the jump as it was made,
    // not as it was asked for.
    if (!request.comingFromJoystick && jumped != Vec2()) {
        currentUI_->showEvent(GestureEvent::Jump, jumped);
    }
}

Vec2 KXJoypadControl::handleMushroomInput(Vec2 dir, bool comingFromJoystick, bool ignoreFilters) {
    if (!ignoreFilters && !isControlEnabled(MushroomJump)) {
        return {};
    }
    waitingJump_.ignoreFilters = ignoreFilters;
    // A new request replaces the one still waiting and gets the full time again.
    waitingJump_.waitingDirLastTime = engine::time::now();
    if (const Ref<KXCharacter2> player = character()) {
        waitingJump_.waitingDir = KXGameValues::Shared()->modifyMushroomDirectionIfNecessary(
            dir, jumpTypeOf(*player, comingFromJoystick), lastDirectionInput_.x);
    }
    // The call has to come before the direction is read, since a wall slide may change
    // `waitingDir` while a place is sought.
    return handleWaitingJumpPulseIfExist() ? waitingJump_.waitingDir : Vec2();
}

bool KXJoypadControl::handleWaitingJumpPulseIfExist() {
    // A request made at 10.0 is tried until just before 10.25. Setting the time to `longAgo` makes
    // this test end the request at once, which is how a spent one is marked.
    if (engine::time::now() >= waitingJump_.waitingDirLastTime + MaxMushroomWaitingTime) {
        return false;
    }
    args_.type = walkType::jump;
    args_.pos = waitingJump_.waitingDir;
    const Delivery delivery = deliver(args_, waitingJump_.ignoreFilters);
    if (delivery.refusedByFilter) {
        // Refused, it is not his to make at all: no mushroom and no air jump in its place.
        waitingJump_.waitingDirLastTime = longAgo;
        return false;
    }
    const InputResult result = delivery.result;
    // Results other than these two count as no jump, yet the request goes on waiting.
    // `character()` is asked before `growMushroomWithWaitingDir`, which relies on there being a
    // hero.
    const bool jumped =
        result == InputResult::Handled || (result == InputResult::CantBeUsed && canSendInput() &&
                                           character() && growMushroomWithWaitingDir());
    if (jumped) {
        waitingJump_.waitingDirLastTime = longAgo;
    }
    return jumped;
}

// Ground is tried before the second jump, so that the second jump is spent only where no mushroom
// can grow.
bool KXJoypadControl::growMushroomWithWaitingDir() {
    KXCharacter2& player = *character();
    const growMushrommParams place = findJumpPlace(player);
    if (place.CanGrowMushroom()) {
        plant(place);
        return true;
    }
    if (!readyToDoubleJump()) {
        return false;
    }
    player.doSecondJump(waitingJump_.waitingDir);
    return true;
}

growMushrommParams KXJoypadControl::findJumpPlace(KXCharacter2& player) {
    const Vec2 center = player.location();
    if (player.climbing()) {
        const float rise = player.character().height * ropeRiseShare * player.tr().worldScale().y;
        return probe(center + Vec2(0.0f, rise), waitingJump_.waitingDir);
    }
    if (player.onGround()) {
        const Vec2 nextStep(player.velocity().x * engine::time::stepLength, 0.0f);
        // In the step of a landing, the remembered place is still that of the take-off.
        const bool justLanded = engine::time::now() - targetCharacter_.lastGroundTime >
                                stepsBack * engine::time::stepLength;
        // With steps of 0.02 s the limit above is 0.05 s; a memory older than that gives way to
        // his centre.
        return probe((justLanded ? center : targetCharacter_.lastGroundPos) + nextStep,
                     waitingJump_.waitingDir);
    }
    // Falling at a speed of 10, he will be 0.3 lower, and the search starts from there.
    const Vec2 ahead = center + player.velocity() * airLeadTime;
    return player.wallSlider->activeAction() ? findWallSlidePlace(player, ahead)
                                             : findAirPlace(player, ahead);
}

// Tries the aimed direction first, then a jump away from the wall. The second try overwrites
// `waitingDir` even when it finds nothing, so a second jump and later tries go that way too.
growMushrommParams KXJoypadControl::findWallSlidePlace(KXCharacter2& player, Vec2 origin) {
    const growMushrommParams asAimed = probe(origin, waitingJump_.waitingDir);
    if (asAimed.CanGrowMushroom()) {
        return asAimed;
    }
    waitingJump_.waitingDir = wallJumpDirection(player.wallSlider->slidingOnLeftWall());
    return probe(origin, waitingJump_.waitingDir);
}

growMushrommParams KXJoypadControl::findAirPlace(KXCharacter2& player, Vec2 origin) const {
    // Both limits must hold: less than 0.2 s since the ground and less than 2 away from it. A hero
    // thrown far off within that time starts from where he is.
    const bool justLeftGround =
        engine::time::now() - targetCharacter_.lastGroundTime < MAX_MUSHROOM_TOLERANCE_TIME &&
        glm::distance(targetCharacter_.lastGroundPos, Vec2(player.location())) <
            MAX_MUSHROOM_GROW_DISTANCE;
    const growMushrommParams below =
        probe(justLeftGround ? targetCharacter_.lastGroundPos : origin, waitingJump_.waitingDir);
    // The walls are searched only with `controlOnly90DegreeJump` on and no floor close below.
    // Otherwise the first probe stands, whether it found a place or not.
    if (below.CanGrowMushroom() || !KXGameValues::Shared()->controlOnly90DegreeJump() ||
        isPositionCloseToGround(origin)) {
        return below;
    }

    // With no way to aim, either wall will do; the one behind him comes first.
    const bool right = player.character().facingRight();
    const growMushrommParams behind = probeSideWall(origin, right);
    return behind.CanGrowMushroom() ? behind : probeSideWall(origin, !right);
}

}  // namespace quillon
