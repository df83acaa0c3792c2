/*
 * Lets clip players, animators and cutout animations serve as parts of an effect. Each class
 * translates starting, stopping and pausing into its player's terms, and reports whether it still
 * shows, which decides when the whole effect has ended. NVFEToonBoom can also start late: action_
 * holds the wait, and is empty once the clips have started.
 */
#include "level_objects/effects/parts/animation_parts.hpp"

#include "animation/cutout/animation_interfaces.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

void NVFEAnimation::describe(engine::TypeBuilder<NVFEAnimation>& type) {
    type.field("returnVisibleIfPlaying", &NVFEAnimation::returnVisibleIfPlaying)
        .field("anim", &NVFEAnimation::anim);
}
ENGINE_REGISTER(NVFEAnimation);

bool NVFEAnimation::isLoop() {
    return anim->loops();
}

void NVFEAnimation::Play() {
    anim->play();
}

void NVFEAnimation::Stop() {
    if (anim) {
        anim->stop();
    }
}

bool NVFEAnimation::isVisible() {
    // With the flag off, this part never holds the effect open, even while its clip plays.
    return returnVisibleIfPlaying && anim->isPlaying();
}

void NVFEAnimator::describe(engine::TypeBuilder<NVFEAnimator>& type) {
    type.field("anim", &NVFEAnimator::anim)
        .field("becomeVisibleIfEnabled", &NVFEAnimator::becomeVisibleIfEnabled)
        .field("stateName", &NVFEAnimator::stateName);
}
ENGINE_REGISTER(NVFEAnimator);

void NVFEAnimator::Play() {
    // Pause disables the animator, so playing after a pause starts over instead of going on.
    if (!anim->enabled()) {
        anim->setEnabled(true);
        anim->restart();
    } else if (stateName.empty()) {
        anim->setTrigger("Play");
    } else {
        anim->play(stateName);
    }
}

void NVFEAnimator::Pause() {
    anim->setEnabled(false);
}

bool NVFEAnimator::isVisible() {
    return becomeVisibleIfEnabled && anim->showsClip();
}

void NVFEToonBoom::describe(engine::TypeBuilder<NVFEToonBoom>& type) {
    type.field("mode", &NVFEToonBoom::mode)
        .field("_anim", &NVFEToonBoom::_anim)
        .field("delay", &NVFEToonBoom::delay)
        .field("animID", &NVFEToonBoom::animID)
        .field("animSpeed", &NVFEToonBoom::animSpeed);
}
ENGINE_REGISTER(NVFEToonBoom);

// One looping clip is enough. An empty list answers false, although startClips then picks from all
// clips.
bool NVFEToonBoom::isLoop() {
    return std::ranges::any_of(animID,
                               [this](int id) { return quillon::isLoop(_anim->animAt(id).mode); });
}

void NVFEToonBoom::Play() {
    // A clip is already under way, perhaps paused, so it goes on without queueing anything again.
    if (_anim->currentState()) {
        setAnimationEnabled(true);
        return;
    }
    // A wait still pending would start the clips a second time. Playing after a pause in the wait
    // begins the full delay again.
    cancelDelayedStart();
    if (delay > 0.0f) {
        action_ = WaitSec::ExecureDelayed(delay, bind(&NVFEToonBoom::startClips));
    } else {
        startClips();
    }
}

void NVFEToonBoom::startClips() {
    // From here on Pause must act on the clips, and isVisible must depend on them, not on the
    // finished wait.
    action_.reset();
    if (mode == Mode::Ordered) {
        for (const int id : animID) {
            _anim->addToQueue(id)->speed = animSpeed;
        }
        return;
    }
    // A list of 4 and 7 plays one of those two; an empty list draws from all the clips there are.
    const int clip = animID.empty()
                         ? engine::random::range(0, _anim->StateCount())
                         : animID[engine::random::range(0, static_cast<int>(animID.size()))];
    _anim->playAnimation(clip)->speed = animSpeed;
}

void NVFEToonBoom::Stop() {
    cancelDelayedStart();
    if (_anim) {
        _anim->clearQueue();
    }
}

void NVFEToonBoom::Pause() {
    // The stopped wait stays in action_, so the effect still counts as visible while paused.
    if (action_) {
        action_->stop();
    } else {
        setAnimationEnabled(false);
    }
}

bool NVFEToonBoom::isVisible() {
    // A part that is waiting must count as visible, or the effect could be taken as ended before
    // its clips start.
    return action_ || (_anim->isVisible() && _anim->currentState());
}

Color NVFEToonBoom::color() {
    return _anim->Color();
}

void NVFEToonBoom::setColor(Color color) {
    _anim->setColor(color);
}

void NVFEToonBoom::cancelDelayedStart() {
    // Empties action_ before stopping, while the local pointer keeps the wait alive through the
    // call.
    if (const std::shared_ptr<WaitSec> pending = std::exchange(action_, nullptr)) {
        pending->stop();
    }
}

void NVFEToonBoom::setAnimationEnabled(bool on) const {
    _anim.as<engine::Component>()->setEnabled(on);
}

}  // namespace quillon
