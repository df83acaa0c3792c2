/*
 * Covers the screen while something loads, and keeps shared references to the curtain and to a
 * smaller corner indicator. A load passes through fixed stages, advanced once per frame: the
 * closing part of the clip plays, the clip is held while progress is polled, the load action runs,
 * a few frames pass, and the rest of the clip plays. Time scale, animator and component are
 * switched along with the stages, so a change to one stage has to keep them in step. Callers that
 * must wait are queued and run once the curtain is gone.
 */
#include "menus/loading_curtain.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "menus/loading_bar.hpp"

namespace quillon {

namespace {

constexpr int curtainPriority = 1;  ///< Above the pause menu and the gameplay speed.
constexpr int framesHeldAfterLoad = 4;

struct LoadingStatics {
    Ref<KXMenuLoading> curtain;
    Ref<KXCornerLoading> spinner;
};

}  // namespace

void KXMenuLoading::LoadingScheme::prepare() {
    animInHash = engine::Animator::hashOf(animIn);
}

void KXMenuLoading::LoadingScheme::describe(engine::TypeBuilder<LoadingScheme>& type) {
    type.field("animIn", &LoadingScheme::animIn)
        .field("akIn", &LoadingScheme::akIn)
        .field("akOut", &LoadingScheme::akOut);
}

Ref<KXMenuLoading> KXMenuLoading::shared() {
    return engine::shared<LoadingStatics>().curtain;
}

void KXMenuLoading::setShared(Ref<KXMenuLoading> curtain) {
    engine::shared<LoadingStatics>().curtain = std::move(curtain);
}

void KXMenuLoading::whenCreated() {
    setShared(this);
    anim->object().setActive(false);
    // The component sleeps between loads, so eachFrame() has no work until load() enables it
    // again.
    setEnabled(false);
    loadingBar->ensureConstruction();
    for (LoadingScheme& scheme : schemes) {
        // Hashes the clip name once, before load() first plays it.
        scheme.prepare();
    }
}

// Returns false and drops the action when a load is already open. An unknown scheme makes at()
// throw before anything has been changed.
bool KXMenuLoading::load(Callback<> action, LoadingProgress progress, int scheme) {
    if (isOpen()) {
        return false;
    }
    const LoadingScheme& chosen = schemes.at(scheme);
    selectedAkEvent_ = scheme;
    loadingProgress_ = std::move(progress);
    load_ = std::move(action);
    state_ = State::waitingToLoad;
    // The moment at which the clip has reached its closed pose.
    time_ = currentTime() + loadDelay;
    setEnabled(true);
    TimeScaleManager::SetTimeScale(KXTimeLevel::LoadingScreen, 1.0f, curtainPriority);

    anim->object().setActive(true);
    anim->setEnabled(true);
    anim->play(chosen.animInHash);
    playAkEvent(chosen.akIn);
    return true;
}

void KXMenuLoading::waitIfLoading(Callback<> action) {
    // Without a load the action runs right away, inside this call. Otherwise it waits for
    // finish().
    if (isOpen()) {
        endingListeners_.push_back(std::move(action));
    } else {
        action();
    }
}

void KXMenuLoading::updateBarProgress(float progress) {
    if constexpr (ENABLE_LOADING_BAR) {
        loadingBar->setProgress(progress);
    }
}

void KXMenuLoading::eachFrame() {
    switch (state_) {
        case State::disabled:
            setEnabled(false);
            break;
        case State::waitingToLoad:
            if (currentTime() >= time_) {
                holdClosed();
            }
            break;
        case State::preloading:
            pollProgress();
            break;
        case State::loading:
            // The count starts at 0 and is compared before it grows, so the curtain starts to open
            // on the fifth frame in this state.
            if (updateCount_++ == framesHeldAfterLoad) {
                startOpening();
            }
            break;
        case State::afterLoading:
            if (currentTime() >= time_) {
                finish();
            }
            break;
    }
}

// Sets the clip to the share of it that closes the curtain: a loadDelay of 0.5 in a totalTime of 2
// gives 0.25. A totalTime of 0 gives 0 and avoids the division.
void KXMenuLoading::holdClosed() {
    // A long frame may have left the clip short of its closed pose.
    anim->play(schemes.at(selectedAkEvent_).animInHash,
               totalTime > 0.0f ? loadDelay / totalTime : 0.0f);
    // Stops the animator so that the clip waits here until startOpening() enables it again.
    anim->setEnabled(false);
    TimeScaleManager::SetTimeScale(KXTimeLevel::LoadingScreen, 0.0f, curtainPriority);
    updateCount_ = 0;
    state_ = State::preloading;
}

void KXMenuLoading::pollProgress() {
    // The check receives 0, 1, 2 and so on, one number per frame. Without a check the load starts
    // on the first poll.
    if (loadingProgress_.isFinished && !loadingProgress_.isFinished(updateCount_++)) {
        return;
    }
    updateCount_ = 0;
    loadingProgress_ = {};
    state_ = State::loading;
    // The state has moved on and load_ is emptied before the action is called, so the action runs
    // once and finds the curtain in its loading state.
    std::exchange(load_, {})();
}

void KXMenuLoading::startOpening() {
    TimeScaleManager::SetTimeScale(KXTimeLevel::LoadingScreen, TimeScaleManager::MAX_TIME_SCALE);
    // What remains of the clip after its closing part: with a totalTime of 2 and a loadDelay of
    // 0.5, that is 1.5.
    time_ = currentTime() + totalTime - loadDelay;
    anim->setEnabled(true);
    playAkEvent(schemes.at(selectedAkEvent_).akOut);
    state_ = State::afterLoading;
}

void KXMenuLoading::finish() {
    setEnabled(false);
    // Set before the listeners run, so they find the curtain already closed.
    state_ = State::disabled;
    anim->object().setActive(false);
    // The list may grow while it is walked.
    for (std::size_t i = 0; i < endingListeners_.size(); ++i) {
        // The listener is copied, because a new entry may move the list's storage during the call.
        // Entries added meanwhile are reached by the same walk.
        engine::guarded(this, [listener = endingListeners_[i]] { listener(); });
    }
    endingListeners_.clear();
}

void KXMenuLoading::playAkEvent(engine::audio::Id event) {
    engine::audio::postEvent(event, object());
}

void KXMenuLoading::_testPrint(const Value& value) {
    KXLevelContext::_testPrint(value.toString());
}

void KXMenuLoading::describe(engine::TypeBuilder<KXMenuLoading>& type) {
    type.field("anim", &KXMenuLoading::anim)
        .field("loadingBar", &KXMenuLoading::loadingBar)
        .field("loadDelay", &KXMenuLoading::loadDelay)
        .field("totalTime", &KXMenuLoading::totalTime)
        .field("schemes", &KXMenuLoading::schemes);
}
ENGINE_REGISTER(KXMenuLoading);

Ref<KXCornerLoading> KXCornerLoading::Shared() {
    return engine::shared<LoadingStatics>().spinner;
}

void KXCornerLoading::whenCreated() {
    // A second indicator is refused here, whereas a second curtain replaces the shared one in
    // setShared().
    if (Shared()) {
        throw std::logic_error(
            "There are multiple instances of KXCornerLoading in the scene. This is not allowed.");
    }
    engine::shared<LoadingStatics>().spinner = this;
    setShown(false);
}

void KXCornerLoading::describe(engine::TypeBuilder<KXCornerLoading>& type) {
    type.field("anim", &KXCornerLoading::anim);
}
ENGINE_REGISTER(KXCornerLoading);

}  // namespace quillon
