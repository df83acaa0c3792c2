/*
 * Runs clips by hand: playFrozen starts one at speed 0, and scrubClip sets its time from an
 * action's progress.
 */
#include "menus/scrubbed_clip.hpp"

#include "engine/animation/clip_player.hpp"

namespace quillon {

engine::ClipState& playFrozen(engine::ClipPlayer& player, std::string_view clip) {
    const Ref<engine::ClipState> state = player.play(clip);
    if (!state) {
        throw std::runtime_error(fmt::format("{} has no clip \"{}\"", player.logName(), clip));
    }
    state->speed = 0.0f;
    return *state;
}

NVActionManager::Handle scrubClip(NVActionManager& actions, engine::ClipState& clip,
                                  Callback<> onFinish) {
    clip.speed = 0.0f;
    // Progress is a share of the length: at 0.25 a 2-second clip stands at 0.5 seconds.
    return actions.doTimedAction(
        clip.length(), clip.bind([&clip](float progress) { clip.time = clip.length() * progress; }),
        std::move(onFinish));
}

}  // namespace quillon
