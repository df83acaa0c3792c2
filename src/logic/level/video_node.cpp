/*
 * Starts the video at moviePath as soon as an input arrives, whatever its port or payload, and
 * returns an empty value.
 */
#include "logic/level/video_node.hpp"

#include "platform/native/full_screen_video.hpp"

namespace quillon {

Value NVMapFullScreenVideoPlayer::handleInput(int, const Value&) {
    Norvak::FullScreenVideo::playFullScreenVideo(
        moviePath, Color::black(), Norvak::FullScreenMovieControlMode::Hidden,
        Norvak::FullScreenMovieScalingMode::AspectFit, "", "", {});
    return {};
}

void NVMapFullScreenVideoPlayer::describe(engine::TypeBuilder<NVMapFullScreenVideoPlayer>& type) {
    type.base<KXModifierPos>().field("moviePath", &NVMapFullScreenVideoPlayer::moviePath);
}
ENGINE_REGISTER(NVMapFullScreenVideoPlayer);

}  // namespace quillon
