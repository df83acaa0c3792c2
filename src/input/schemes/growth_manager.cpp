/*
 * Follows each finger from touch to release and turns its stroke into a mushroom or a down
 * gesture. A record per touch id starts as unknown and becomes a mushroom stroke once the finger
 * has moved far enough. From then on each move searches for a surface and informs the filter, and
 * the release searches once more and acts on the result. Screen positions decide distance and
 * steepness; world positions decide where to grow.
 */
#include "input/schemes/growth_manager.hpp"

#include "engine/render/screen.hpp"

namespace quillon {

namespace {

// How far the search reaches beyond the two ends of a stroke.
constexpr float reachBehind = 2.5f;
constexpr float reachAhead = 1.0f;

}  // namespace

bool KXGrowthManager::cursorDown(const ButtonEventArgs& args) {
    // A second press with the same id keeps the first record, so the start and its time are not
    // reset.
    if (touches_.contains(args.touchId)) {
        return true;
    }
    const Vec2 point = args.pointAtDepth(0.0f);
    if (controlFilter && !controlFilter->shouldTouch(engine::toVec3(point), args.touchId)) {
        // No record is made, so later events of this finger find nothing to follow.
        return false;
    }
    touches_[args.touchId] = {args.screenPos(), engine::time::now(), point};
    return true;
}

bool KXGrowthManager::cursorMoved(const ButtonEventArgs& args) {
    if (const auto found = touches_.find(args.touchId); found != touches_.end()) {
        touchInfo& touch = found->second;
        if (touch.state == tstate::mushroom) {
            followStroke(touch, args);
        } else if (isMoved(touch, args)) {
            // The search starts with the next move. The state does not go back, even if the finger
            // returns to its start.
            touch.state = tstate::mushroom;
        }
    }
    return Button4::cursorMoved(args);
}

void KXGrowthManager::cursorUp(const ButtonEventArgs& args) {
    Button4::cursorUp(args);
    // Takes the record out before acting on it, so the id is free again whatever the callbacks
    // below do.
    const auto entry = touches_.extract(args.touchId);
    if (!entry) {
        return;
    }
    if (entry.mapped().state == tstate::mushroom) {
        finishStroke(entry.mapped(), args);
    }
    if (controlFilter) {
        controlFilter->touchReleased(args.touchId);
    }
}

bool KXGrowthManager::isMoved(const touchInfo& touch, const ButtonEventArgs& args) {
    // On a screen 1080 pixels high, this is 54 pixels.
    return glm::distance(touch.startScreenPos, args.screenPos()) >=
           MIN_SWIPE_SCREEN_HEIGHT_RATIO * static_cast<float>(engine::screen::height());
}

bool KXGrowthManager::isDownGesture(const touchInfo& touch, const ButtonEventArgs& args) {
    return engine::time::now() - touch.touchStartTime <= MAX_DOWNGESTURE_TIME &&
           pointsSteeplyDown(args.screenPos() - touch.startScreenPos);
}

growMushrommParams KXGrowthManager::growMushroomPosition(const touchInfo& touch,
                                                         const ButtonEventArgs& args) const {
    growMushrommParams place;
    // Comes before the test for a down gesture, so turning off mushrooms stops the flick of this
    // scheme as well.
    if (!isControlEnabled(MushroomJump)) {
        return place;
    }
    if (isDownGesture(touch, args)) {
        place.downGesture = true;
        place.firstPoint = touch.start;
        // Set ahead of the search because `finishStroke` checks this flag before it looks at
        // `downGesture`.
        place.setCanGrowMushroom(true);
    }

    // A stroke that is back at its start has no direction, and so leaves nothing to search.
    const Vec2 end = args.pointAtDepth(0.0f);
    const Vec2 dir = engine::normalized(end - touch.start);
    // For a stroke from (0, 0) to (4, 0), the search runs from (-2.5, 0) to (5, 0), so a swipe
    // that begins just off a surface can still find it.
    return simpleGrowMushroomPosition(touch.start, touch.start - dir * reachBehind,
                                      end + dir * reachAhead, growableLayerMask, place);
}

void KXGrowthManager::followStroke(touchInfo& touch, const ButtonEventArgs& args) {
    const growMushrommParams place = growMushroomPosition(touch, args);
    // The search reaches past the finger. A surface found out there must wait until the finger has
    // passed it, or the stroke measured from it would run backwards, and grow its mushroom on the
    // near side of the ground, pointing against the swipe.
    const Vec2 finger = args.pointAtDepth(0.0f);
    // With the start at 0 and the finger at 3, a surface at 3.6 gives 0.6 * 3 > 0 and must wait.
    // At finger 4 the product is negative, and the start may move to 3.6.
    const bool aheadOfFinger = glm::dot(place.firstPoint - finger, finger - touch.start) > 0.0f;
    // The exchange stands last because it uses up the single move; evaluated earlier, it would be
    // spent on a place that fails the other tests.
    if (place.CanGrowMushroom() && !aheadOfFinger &&
        !std::exchange(touch.touchStartReposioned, true)) {
        touch.start = place.firstPoint;
    }
    if (controlFilter) {
        controlFilter->touchMoved(engine::toVec3(place.start), engine::toVec3(place.end),
                                  args.touchId, touch.state);
    }
    if (controlFilter && place.CanGrowMushroom()) {
        // The answer is not used: this call just informs the filter. Refusal is up to
        // `shouldPlantMushroom` at the release.
        controlFilter->shouldShowMushroomSimulation(place.start, place.end - place.start);
    }
}

void KXGrowthManager::finishStroke(const touchInfo& touch, const ButtonEventArgs& args) {
    const growMushrommParams place = growMushroomPosition(touch, args);
    if (!place.CanGrowMushroom()) {
        return;
    }
    // A flick is offered as a command first. If the filter or the receiver turns it down, the
    // stroke goes on to grow a mushroom.
    if (place.downGesture &&
        fireWalk(WalkArgs::construct(touch.start, false, walkType::downgesture))) {
        return;
    }
    if (!controlFilter ||
        controlFilter->shouldPlantMushroom(place.start, place.end - place.start)) {
        plant(place);
    }
}

bool KXGrowthManager::fireWalk(WalkArgs command) {
    if (controlFilter && !controlFilter->shouldWalk(command)) {
        // The filter may alter the command, and the altered copy is what gets sent.
        return false;
    }
    // Without a receiver the command counts as handled, so the flick grows no mushroom.
    return !walkToTarget || walkToTarget(command) == InputResult::Handled;
}

ENGINE_REGISTER(KXGrowthManager);

}  // namespace quillon
