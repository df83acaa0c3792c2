/*
 * Moves an object to a numbered pose by shrinking what is left of the way. `startToward` notes the
 * start value through `onStart`, then `_Update` counts the time down and hands the bent remainder
 * to `update`, until 0 puts the object on the pose. The component is enabled for a delay or a move
 * and disabled at the end. While a level settles, requests go through `settleAt` instead and skip
 * the countdown.
 */
#include "foundation/actions/quick_animations.hpp"

#include "foundation/actions/action.hpp"

namespace quillon {

namespace {

// The values of `State` are read as two bits: 0 is moving, 1 ignores the time scale, 2 is paused
// and 3 is both.
constexpr int unscaledBit = 1;
constexpr int pausedBit = 2;

}  // namespace

void QABaseNoUpdate::goToPosition(int index) {
    if (index == target) {
        return;
    }
    if (settledChain_.hurries(index)) {
        settleAt(index);
        return;
    }
    startToward(index);
}

void QABaseNoUpdate::settleAt(int index) {
    // A pose that goes on by itself leads on at once too, until the chain comes round.
    const SettledChain<int>::Link link(settledChain_, index);
    goToPositionImmediate(index);
}

void QABaseNoUpdate::startToward(int index) {
    setEnabled(true);
    target = index;
    // Drops a delay still pending, which would otherwise hold up this move.
    leftDelay = -1;
    leftTime = duration();
    onStart();
}

void QABaseNoUpdate::goToPositionWithDelay(int index, float delay) {
    if (settledChain_.hurries(index)) {
        settleAt(index);  // There is no time to wait.
        return;
    }
    if (delay <= 0) {
        startToward(index);
        return;
    }
    leftDelay = delay;
    // Set before the delay has run out, so a `goToPosition` to the same pose meanwhile does
    // nothing and the delay stands.
    target = index;
    setEnabled(true);
}

void QABaseNoUpdate::goToPositionImmediate(int index) {
    target = index;
    setEnabled(false);
    onStop();
}

bool QABaseNoUpdate::paused() const {
    return (static_cast<int>(state) & pausedBit) != 0;
}

void QABaseNoUpdate::setPaused(bool paused) {
    state = static_cast<State>((ignoreTimeScale() ? unscaledBit : 0) | (paused ? pausedBit : 0));
}

bool QABaseNoUpdate::ignoreTimeScale() const {
    return (static_cast<int>(state) & unscaledBit) != 0;
}

void QABaseNoUpdate::_Update() {
    if (paused()) {
        return;
    }
    const float elapsed = ignoreTimeScale() ? engine::time::unscaledDelta() : engine::time::delta();
    if (leftDelay > 0) {
        leftDelay -= elapsed;
        if (leftDelay <= 0) {
            // The move gets its first update in a later call; time beyond the delay is not carried
            // over.
            startToward(target);
        }
        return;
    }
    leftTime -= elapsed;
    if (leftTime > 0) {
        // With a frequency of 5 a move takes 0.2 seconds. At 0.1 left the fraction is 0.5, which
        // EaseOut squares to 0.25, so three quarters of the way are done by half time.
        update(AbstractAction::BendProgress(static_cast<AbstractAction::MoveType>(moveType),
                                            leftTime * frequency));
        return;
    }
    update(0);
    // Disabled before `onStop`, so that a further move started there stays enabled.
    setEnabled(false);
    onStop();
}

void QABaseNoUpdate::describe(engine::TypeBuilder<QABaseNoUpdate>& type) {
    type.field("frequency", &QABaseNoUpdate::frequency)
        .field("target", &QABaseNoUpdate::target)
        .field("state", &QABaseNoUpdate::state)
        .field("moveType", &QABaseNoUpdate::moveType)
        .field("leftDelay", &QABaseNoUpdate::leftDelay)
        .field("leftTime", &QABaseNoUpdate::leftTime)
        .method("goToPosition", &QABaseNoUpdate::goToPosition)
        .method("goToPositionImmediate", &QABaseNoUpdate::goToPositionImmediate);
}

void QAPositions::goToPositionImmediate(int index) {
    QABase::goToPositionImmediate(index);
    setPosition(targets.at(index));
}

void QAPositions::onStart() {
    // From x = 2 to a pose at x = 10 this is -8; with a quarter left, `update` sets 10 - 2 = 8.
    dif_ = position() - targets.at(target);
}

void QAPositions::update(float leftProgress) {
    setPosition(targets.at(target) + dif_ * leftProgress);
}

void QAPositions::describe(engine::TypeBuilder<QAPositions>& type) {
    type.base<QABase>().field("targets", &QAPositions::targets);
}

void QAMove::describe(engine::TypeBuilder<QAMove>& type) {
    type.base<QAPositions>().field("tr", &QAMove::tr);
}
ENGINE_REGISTER(QAMove);

void QARotate::goToPositionImmediate(int index) {
    QABase::goToPositionImmediate(index);
    tr->setLocalRotation(targets.at(index));
}

void QARotate::update(float leftProgress) {
    // The pose comes first because the weight is the part left: 0 gives the pose, 1 the start.
    tr->setLocalRotation(engine::nlerp(targets.at(target), start_, leftProgress));
}

void QARotate::describe(engine::TypeBuilder<QARotate>& type) {
    type.base<QABase>().field("tr", &QARotate::tr).field("targets", &QARotate::targets);
}
ENGINE_REGISTER(QARotate);

void QAList::playAnimation(int index) const {
    for (const auto& animation : list) {
        animation->goToPosition(index);
    }
}

void QAList::goPosImmediate(int index) const {
    for (const auto& animation : list) {
        animation->goToPositionImmediate(index);
    }
}

void QAList::describe(engine::TypeBuilder<QAList>& type) {
    type.field("list", &QAList::list);
}

}  // namespace quillon
