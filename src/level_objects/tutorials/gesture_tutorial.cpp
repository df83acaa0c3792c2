/*
 * Teaches one gesture with an animated hand and ends once the player makes it. An input starts it;
 * it then claims the control scheme's filter and, after the appear clip is reported, waits for
 * input while repeating the hint. The `should...` and touch methods judge what the player does,
 * and the taught gesture leads through `gotoSuccessState` to `finish`, which gives the filter
 * back. Movements and delays run in `actionManager_`, which `eachFrame` advances on unscaled time,
 * and only while the hand is active.
 */
#include "level_objects/tutorials/gesture_tutorial.hpp"

#include "animation/cutout/animation_owner.hpp"
#include "characters/player/player.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/tutorials/freeze_character.hpp"
#include "level_objects/tutorials/progress_bar.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

namespace Cash = ResourceCash::Cash;

namespace {

constexpr float handSpeed = 0.5f;
constexpr float lineWidth = 0.39f;
constexpr float doublePressSpeed = 0.8f;
constexpr float successSpeed = 0.7f;
constexpr float focusScale = 16;
constexpr float openFocusScale = 64;
constexpr float focusOpeningTime = 0.3f;
constexpr float heroFreezeTime = 0.7f;
constexpr float endingTime = 0.65f;

}  // namespace

void KXMapTutorial::freezeCharacter(KXCharacter2& character, float seconds) {
    // The qualifier is needed: the plain name would find this method again and recurse without
    // end.
    quillon::freezeCharacter(character, seconds);
}

void KXMapTutorial::init(KXMap& map) {
    map_ = map;
    makeHand();
    // No other mode has a bar, so code that uses `progressBar_` must be reached in this mode only.
    if (mode == Mode::MushroomDirection) {
        progressBar_ = Cash::Instantiate(
            Cash::Quillon_map_templates__progress_anim_template_NVProgressBarAnimation,
            &map.transform());
        progressBar_->transform().setLocalPosition2D(pos + Vec2(0, 1.5f * middlePos.y));
        progressBar_->object().setActive(false);
    }
    focusArea_ =
        Cash::Instantiate(Cash::Quillon_map_templates__hollow_template_Transform, &map.transform());
    focusArea_->object().setActive(false);
}

void KXMapTutorial::makeHand() {
    hand_ = spawnObject(&map_->transform())->component<TBSAnimationOwner>();
    // Advanced from here, on unscaled time.
    hand_->anim().as<engine::Component>()->setEnabled(false);
    handAnimation().animStarted.add(bind(&KXMapTutorial::tbsanim_onAnimEvent));
    handAnimation().setColor(Color::neutral());
    hand_->object().setActive(false);

    line_ = hand_->addComponent<engine::LineRenderer>();
    line_->setSharedMaterial(Cash::Quillon_map_templates__swipe_line_material_mat_Material());
    line_->startWidth = lineWidth;
    line_->endWidth = lineWidth;
    // The first point stays at the start of the gesture, and the last one follows the hand in
    // `moveHand`.
    line_->points.assign(2, getRealPosForEditor(map_));
    line_->setEnabled(false);
}

Ref<engine::Transform> KXMapTutorial::spawnObject(engine::Transform* parent) {
    return Cash::Instantiate(Cash::Quillon_map_templates__tut_hand_template_TBSAnimationOwner,
                             parent)
        ->Tr();
}

Value KXMapTutorial::handleInput(int, const Value&) {
    if (KXGameValues::Shared()->controlType == KXGameValues::ControlType::Mushroom) {
        start();
    } else {
        // With other controls there is nothing to teach. Both outputs fire at once, so whatever
        // waits for the tutorial can go on.
        fireTrigger(Out::Recognised, this);
        fireTrigger(Out::Finished, this);
    }
    return {};
}

void KXMapTutorial::start() {
    activatingTime_ = engine::time::unscaledNow();
    hand_->object().setActive(true);
    setFilterInputEnabled(true);
    hand_->Tr()->setLocalPosition(pos3());
    handAnimation().playAnimation(appearClip)->speed = handSpeed;
    // The first waiting frame takes this below zero, so the first hint comes without a delay.
    hintTime_ = 0;
    if (!dontStopWalking) {
        freezeCharacter(*map_->character, heroFreezeTime);
    }
    if (mode == Mode::Swipe) {
        line_->points.assign(2, hand_->Tr()->position());
        line_->setEnabled(true);
    }
    if (!dontShowFocusArea) {
        showFocusArea();
    }
}

void KXMapTutorial::showFocusArea() {
    focusArea_->object().setActive(true);
    focusArea_->setLocalPosition(pos3());
    focusArea_->setLocalScale(Vec3(focusScale));
    // The area keeps its first scale during the delay, then widens and is hidden.
    actionManager_.doTimedAction(startDelay(), nullptr, bind(&KXMapTutorial::openFocusArea));
}

void KXMapTutorial::openFocusArea() {
    const auto widen = [this](float progress) {
        // Goes from 16 to 64, so halfway through the scale is 40.
        focusArea_->setLocalScale(Vec3(engine::lerp(focusScale, openFocusScale, progress)));
    };
    const auto hide = [this] { focusArea_->object().setActive(false); };
    actionManager_.doTimedAction(focusOpeningTime, bind(widen), bind(hide));
}

// Serves as the wait before the focus area opens, as the time in which touches are refused after
// the start, and, except for a double tap, as the pause between hints.
float KXMapTutorial::startDelay() const {
    switch (mode) {
        case Mode::Swipe:
        case Mode::DownGesture:
            return SWIPE_PERIOD;
        case Mode::DoubleTap:
            return DOUBLE_TAP_PERIOD;
        case Mode::MushroomDirection:
            return DIRECTION_PERIOD;
        default:
            return TAP_PERIOD;
    }
}

void KXMapTutorial::setFilterInputEnabled(bool enabled) {
    const auto context = KXLevelContext::Shared();
    const auto scheme = context ? context->GrowthManager() : nullptr;
    // Claiming replaces whatever filter is set, but releasing clears it only if it is still this
    // tutorial. One that has claimed it in the meantime keeps it.
    if (scheme && (enabled || scheme->controlFilter.asObject() == this)) {
        scheme->controlFilter = enabled ? this : nullptr;
    }
}

void KXMapTutorial::eachFrame() {
    // Hiding the hand therefore also pauses the hints and all timed actions, not just the picture.
    if (!hand_ || !hand_->object().activeSelf()) {
        return;
    }
    const float elapsed = engine::time::unscaledDelta();
    handAnimation().remoteUpdate(elapsed, 0);
    actionManager_.Update(elapsed);
    if (waiting()) {
        hintTime_ -= elapsed;
        if (hintTime_ < 0) {
            repeatHint();
        }
    }
}

void KXMapTutorial::gotoSuccessState() {
    state_ = State::PlayingSuccessAnim;
    // Must come before the ending is scheduled, because it stops all actions. The hand also has to
    // be active, or `eachFrame` would never advance the time to `finish`.
    setHandVisible(true);
    handAnimation().playAnimation(successClip)->speed = successSpeed;
    fireTrigger(Out::Recognised);
    focusArea_->object().setActive(false);
    actionManager_.doTimedAction(endingTime, nullptr, bind(&KXMapTutorial::finish));
}

void KXMapTutorial::finish() {
    state_ = State::Done;
    setFilterInputEnabled(false);
    hand_->object().setActive(false);
    fireTrigger(Out::Finished, this);
}

ITBAnimation& KXMapTutorial::handAnimation() const {
    return *hand_->anim();
}

void KXMapTutorial::tbsanim_onAnimEvent(int clip) {
    if (clip == appearClip) {
        state_ = State::WaitingForInput;
    } else if (clip == pressClip && waiting()) {
        demonstrate();
    }
}

void KXMapTutorial::repeatHint() {
    const bool twice = mode == Mode::DoubleTap;
    hintTime_ = twice ? TAP_PERIOD : startDelay();
    // The last demonstration may have left the hand at the end of its path.
    hand_->Tr()->setLocalPosition(pos3());

    ITBAnimation& hand = handAnimation();
    const float pressSpeed = twice ? doublePressSpeed : handSpeed;
    hand.playAnimation(pressClip)->speed = pressSpeed;
    // A double tap plays press, press, lift, and a tap plays press, lift. In the modes that move
    // the hand, `demonstrate` plays the lift when the path is done.
    if (twice) {
        hand.addToQueue(pressClip)->speed = pressSpeed;
    }
    if (twice || mode == Mode::Tap || mode == Mode::RopeTap) {
        hand.addToQueue(liftClip)->speed = handSpeed;
    }
}

void KXMapTutorial::demonstrate() {
    const Callback<> lift =
        bind([this] { handAnimation().playAnimation(liftClip)->speed = handSpeed; });
    const auto afterPause = [this](const Callback<>& next) -> Callback<> {
        return bind([this, next] { actionManager_.doTimedAction(SWIPE_TIME, nullptr, next); });
    };
    if (mode == Mode::Swipe || mode == Mode::DownGesture) {
        moveHand(secondPos, lift);
    } else if (mode == Mode::MushroomDirection) {
        // Runs move, pause, move, pause, lift, with `SWIPE_TIME` for each of the first four. The
        // second move is wrapped in a callback because `moveHand` reads its starting point when
        // called, and that must be after the first move.
        moveHand(middlePos,
                 afterPause(bind([this, last = afterPause(lift)] { moveHand(secondPos, last); })));
    }
}

void KXMapTutorial::moveHand(Vec2 offset, Callback<> then) {
    // The offset counts from `pos`, not from where the hand is. With `pos` (10, 0), offsets (0, 2)
    // and (3, 2) lead to (10, 2) and then (13, 2).
    const auto step = [this, from = Vec2(hand_->Tr()->localPosition()),
                       to = pos + offset](float progress) {
        hand_->Tr()->setLocalPosition2D(engine::lerp(from, to, progress));
        if (mode != Mode::DownGesture) {
            line_->points.back() = hand_->Tr()->position();
        }
    };
    actionManager_.doTimedAction(SWIPE_TIME, bind(step), std::move(then));
}

// Also drops any movement in progress and makes the hint due, so a hand that is shown again while
// waiting starts its demonstration afresh on the next frame.
void KXMapTutorial::setHandVisible(bool visible) {
    line_->setEnabled(visible);
    hand_->object().setActive(visible);
    hintTime_ = -1;
    actionManager_.stopAllActions();
}

// Has a side effect: accepting the command also completes the tutorial.
bool KXMapTutorial::shouldWalk(WalkArgs& command) {
    if (!waiting() || !isTaughtCommand(command)) {
        return false;
    }
    gotoSuccessState();
    return true;
}

bool KXMapTutorial::isTaughtCommand(const WalkArgs& command) const {
    switch (mode) {
        case Mode::DownGesture:
            return command.type == walkType::downgesture;
        case Mode::RopeTap:
            // When the hero was not stopped, an ordinary walk command near the spot must not pass
            // for the rope tap. Otherwise this mode is judged like `Tap`.
            if (dontStopWalking && command.type != walkType::rope) {
                return false;
            }
            [[fallthrough]];
        case Mode::Tap:
            return command.type != walkType::downgesture && command.type != walkType::doubleTap &&
                   isCenter(command.realPos());
        default:
            return false;
    }
}

bool KXMapTutorial::shouldPlantMushroom(Vec2 place, Vec2 dir) {
    // Aiming is judged by the state that `touchMoved` left, not by the arguments. The caller must
    // ask before `touchReleased`, which resets that state.
    const bool aimed = mode == Mode::MushroomDirection && progress_ == held;
    const bool swiped =
        mode == Mode::Swipe && isCenter(place) && isRightDirection(dir, SWIPE_DIR_MIN_DOT);
    if (!waiting() || !(aimed || swiped)) {
        return false;
    }
    gotoSuccessState();
    if (aimed) {
        progressBar_->object().setActive(false);
    }
    return true;
}

// The preview depends on the mode and place alone, so it can be allowed even when planting would
// be refused.
bool KXMapTutorial::shouldShowMushroomSimulation(Vec2 place, Vec2) {
    return (mode == Mode::Swipe || mode == Mode::MushroomDirection) && isCenter(place);
}

bool KXMapTutorial::shouldTouch(Vec3, int id) {
    if (!waiting() || engine::time::unscaledNow() - activatingTime_ < startDelay()) {
        return false;
    }
    setBarProgress(nowhere);
    touchStartTime_ = engine::time::unscaledNow();
    // Moves and releases of any other touch are ignored from here on.
    touchId_ = id;
    return true;
}

void KXMapTutorial::touchReleased(int id) {
    if (id != touchId_) {
        return;
    }
    setBarProgress(nowhere);
    // After a success the hand must be left alone, since `setHandVisible` would stop the action
    // that leads to `finish`.
    if (waiting()) {
        setHandVisible(true);
    }
}

void KXMapTutorial::touchMoved(Vec3 start, Vec3 place, int id, tstate touchState) {
    if (mode != Mode::MushroomDirection || id != touchId_) {
        return;
    }
    if (touchState != tstate::mushroom || !isCenter(start)) {
        setBarProgress(nowhere);
        return;
    }
    // Clears the hand away while the player aims. It comes back with a fresh hint on release, if
    // the gesture has not succeeded.
    setHandVisible(false);
    const bool longEnough = engine::time::unscaledNow() - touchStartTime_ > DIRECTION_MIN_TIME;
    // Judged again at each move, so turning away from the taught direction drops `held` back to
    // `inPlace`.
    setBarProgress(longEnough && isRightDirection(place - start, DIRECTION_DIR_MIN_DOT) ? held
                                                                                        : inPlace);
}

bool KXMapTutorial::isCenter(Vec2 point) const {
    return glm::distance(point, Vec2(getRealPosForEditor(map_))) <= MAX_TOUCH_TOLERANCE_DISTANCE;
}

// Both vectors are normalized, so the dot product is the cosine of the angle between them and the
// length of the swipe does not matter. A minimum of 0.5 would accept up to 60 degrees either way.
bool KXMapTutorial::isRightDirection(Vec2 direction, float minimumDot) const {
    return glm::dot(engine::normalized(direction), engine::normalized(secondPos)) >= minimumDot;
}

void KXMapTutorial::setBarProgress(Progress progress) {
    // Stores the new value and leaves if it is the old one, so repeated moves do not set the bar
    // again. In modes without a bar only `nowhere` is passed, and this return keeps the bar from
    // being used as long as `progress_` is already `nowhere`.
    if (std::exchange(progress_, progress) == progress) {
        return;
    }
    if (cross) {
        // Relies on `nowhere` being the lowest value of the enum.
        cross->Tr()->object().setActive(progress > nowhere);
    }
    progressBar_->setProgress(progress, true);
}

void KXMapTutorial::describe(engine::TypeBuilder<KXMapTutorial>& type) {
    type.base<KXModifierPos>()
        .field("mode", &KXMapTutorial::mode)
        .field("secondPos", &KXMapTutorial::secondPos)
        .field("middlePos", &KXMapTutorial::middlePos)
        .field("dontStopWalking", &KXMapTutorial::dontStopWalking)
        .field("dontShowFocusArea", &KXMapTutorial::dontShowFocusArea)
        .field("cross", &KXMapTutorial::cross);
}
ENGINE_REGISTER(KXMapTutorial);

}  // namespace quillon
