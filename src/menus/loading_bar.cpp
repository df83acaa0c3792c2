/*
 * Builds a row of segments and shows progress by setting the time of each segment's frozen clip.
 * Opening, progress and closing use the same segments with different clips, so playAll() has to
 * select a clip before fractions are applied. Opening and closing run as timed actions that move
 * all segments together and change the state when they finish. Progress set at other times is
 * stored and drawn once the opening ends.
 */
#include "menus/loading_bar.hpp"

#include "engine/animation/clip_player.hpp"
#include "foundation/scene/extensions.hpp"
#include "menus/scrubbed_clip.hpp"

namespace quillon {

void KXLoadingBar::Node::play(std::string_view clip) {
    // Sets the state that the other two methods dereference, so it must run before them.
    state = playFrozen(*anim, clip);
}

float KXLoadingBar::Node::curretAnimDuration() const {
    return state->length();
}

void KXLoadingBar::Node::setAnimProgress(float fraction) {
    state->time = state->length() * fraction;
}

void KXLoadingBar::ensureConstruction() {
    // Rebuilds when the wanted count differs from what was built, or when the first segment's
    // player is gone.
    if (renderers.empty() || std::ssize(renderers) != imageCount || !renderers.front().anim) {
        constructBar();
    }
}

void KXLoadingBar::constructBar() {
    renderers.clear();
    OrvexExtensionMethods::RemoveAllChildren(*imagesParent);
    for (int i = 0; i < imageCount; ++i) {
        const Ref<engine::ClipPlayer> segment = engine::instantiate(imageRes, imagesParent);
        // Centres the row on the parent: four segments of width 1 lie at -1.5, -0.5, 0.5 and 1.5.
        segment->transform().setLocalPosition({imageWidth * (i - 0.5f * (imageCount - 1)), 0, 0});
        segment->object().setActive(true);
        renderers.push_back({.anim = segment});
    }
}

void KXLoadingBar::setProgress(float progress) {
    if (engine::approximately(progress, progress_)) {
        return;
    }
    progress_ = progress;
    // During opening and closing the segments carry another clip, so the value is just remembered.
    if (state_ == State::enabled) {
        refreshBar();
    }
}

void KXLoadingBar::refreshBar() {
    ensureConstruction();
    const float filled = progress_ * imageCount;
    for (int i = 0; i < imageCount; ++i) {
        // With ten segments and a progress of 0.37, filled is 3.7: segments 0 to 2 are full,
        // segment 3 stands at 0.7 and the rest at 0.
        renderers[i].setAnimProgress(engine::clamp01(filled - i));
    }
}

void KXLoadingBar::setEnabled(bool shown, bool animation) {
    // A closing still under way would otherwise finish later and hide a bar that has just been
    // shown again.
    actionManager_.stopAllActions();
    if (shown) {
        show(animation);
    } else {
        hide(animation);
    }
}

void KXLoadingBar::show(bool animation) {
    ensureConstruction();
    object().setActive(true);
    if (!animation) {
        playAll(progressAnim);
        setAllProgresses(0.0f);
        state_ = State::enabled;
        return;
    }
    state_ = State::enabling;
    // When the opening clip ends, the progress clip replaces it, and refreshBar() draws whatever
    // progress was stored meanwhile.
    animateAll(openAnim, bind([this] {
                   playAll(progressAnim);
                   refreshBar();
                   state_ = State::enabled;
               }));
}

void KXLoadingBar::hide(bool animation) {
    // The closing clip plays from the fully enabled state alone. In any other state the bar is
    // hidden at once, and the end of the clip comes back through here with false.
    if (animation && state_ == State::enabled) {
        state_ = State::disabling;
        animateAll(closeAnim, bind([this] { hide(false); }));
        return;
    }
    state_ = State::disabled;
    object().setActive(false);
}

void KXLoadingBar::animateAll(std::string_view clip, Callback<> onFinish) {
    playAll(clip);
    // The first segment's clip sets the duration for all of them. With no segments, at() throws.
    actionManager_.doTimedAction(renderers.at(0).curretAnimDuration(),
                                 bind(&KXLoadingBar::setAllProgresses), std::move(onFinish));
}

void KXLoadingBar::playAll(std::string_view clip) {
    for (Node& segment : renderers) {
        segment.play(clip);
    }
}

void KXLoadingBar::setAllProgresses(float fraction) {
    for (Node& segment : renderers) {
        segment.setAnimProgress(fraction);
    }
}

void KXLoadingBar::eachFrame() {
    // Unscaled time keeps the opening and closing clips moving while the game's time scale is 0.
    actionManager_.Update(engine::time::unscaledDelta());
}

void KXLoadingBar::describe(engine::TypeBuilder<KXLoadingBar>& type) {
    type.field("imageRes", &KXLoadingBar::imageRes)
        .field("openAnim", &KXLoadingBar::openAnim)
        .field("closeAnim", &KXLoadingBar::closeAnim)
        .field("progressAnim", &KXLoadingBar::progressAnim)
        .field("imageCount", &KXLoadingBar::imageCount)
        .field("imageWidth", &KXLoadingBar::imageWidth)
        .field("imagesParent", &KXLoadingBar::imagesParent);
}
ENGINE_REGISTER(KXLoadingBar);

}  // namespace quillon
