/*
 * Watches for a shake of the remote, flips the shared steering setting and plays an effect that
 * names the new scheme. `update` does both the detection and the advance of the effect, on
 * unscaled time, so a paused game does not hold either up. On other platforms the object removes
 * itself at the start.
 */
#include "input/remote/scheme_switcher.hpp"

#include <algorithm>

#include "game/tuning/game_values.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

constexpr float effectTime = 3.5f;
constexpr float fadeShare = 0.2f;

}  // namespace

void KXAppleTVControlScemeSwitcher::whenStarted() {
    if (!KXInput::APPLE_TV) {
        engine::destroy(object());
        return;
    }
    enableRoot->object().setActive(false);
    disableRoot->object().setActive(false);
}

void KXAppleTVControlScemeSwitcher::update() {
    const float now = engine::time::unscaledNow();
    // A shake lasts for many frames; the pause of 3 seconds makes it count once. As the last time
    // starts at 0, the first 3 seconds of the clock are covered too.
    if (now > lastUpdateTime_ + MIN_UPDATE_PERIOD &&
        glm::length(input_.Acceleration()) > THRESHOLD_ACCELERATION) {
        lastUpdateTime_ = now;
        // A reference into the shared values, so the flip below takes effect for their other
        // readers.
        bool& swipes = KXGameValues::Shared()->controlOsTvRemoteLanscape;
        swipes = !swipes;
        fireEffect(!swipes);
    }
    actionManager_.Update(engine::time::unscaledDelta());
}

void KXAppleTVControlScemeSwitcher::fireEffect(bool toTilt) {
    const Ref<engine::SceneObject> effect = (toTilt ? enableRoot : disableRoot)->object();
    effect->setActive(true);
    const auto show = [this, toTilt](float progress) {
        // Repeated at each step, to stay with a camera that moves during the effect.
        transform().setLocalPosition(KXCamera::Shared()->Tr().localPosition());
        updateColor(progress, toTilt ? enableEvent : disableEvent);
    };
    actionManager_.doTimedAction(effectTime, bind(show), [effect] { effect->setActive(false); });
}

void KXAppleTVControlScemeSwitcher::updateColor(float progress,
                                                const AuthoredEvent<float>& colorful) {
    // Rises over the first fifth, holds at 1 and falls over the last fifth: progress 0.1 gives
    // 0.5, 0.5 gives 1, and 0.9 gives 0.5 again.
    colorful(std::min({progress / fadeShare, (1.0f - progress) / fadeShare, 1.0f}));
}

void KXAppleTVControlScemeSwitcher::describe(
    engine::TypeBuilder<KXAppleTVControlScemeSwitcher>& type) {
    type.field("enableRoot", &KXAppleTVControlScemeSwitcher::enableRoot)
        .field("disableRoot", &KXAppleTVControlScemeSwitcher::disableRoot)
        .field("enableEvent", &KXAppleTVControlScemeSwitcher::enableEvent)
        .field("disableEvent", &KXAppleTVControlScemeSwitcher::disableEvent);
}
ENGINE_REGISTER(KXAppleTVControlScemeSwitcher);

}  // namespace quillon
