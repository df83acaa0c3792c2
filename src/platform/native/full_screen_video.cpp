/*
 * Plays a video through the engine's player and keeps one shared flag that says whether a video is
 * running. Starting a video sets the flag, resolves the three file paths, fills in a request and
 * hands it to the player. The request's finish callback does not call the caller's directly but
 * goes through the main event queue, which clears the flag and then calls it. The returned
 * function stops the video by the player's id.
 */
#include "platform/native/full_screen_video.hpp"

#include "engine/video/video.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/subtitle_manager.hpp"
#include "platform/singleton.hpp"
#include "platform/storage/event_queue.hpp"

namespace quillon::Norvak {

void StandaloneFullscreenVideo::describe(engine::TypeBuilder<StandaloneFullscreenVideo>& type) {
    type.field("subtitleDisplayer", &StandaloneFullscreenVideo::subtitleDisplayer);
}
ENGINE_REGISTER(StandaloneFullscreenVideo);

Ref<StandaloneFullscreenVideo> StandaloneFullscreenVideo::shared() {
    return findOrCreateShared<StandaloneFullscreenVideo>("standalone full screen video");
}

namespace FullScreenVideo {

namespace {

struct VideoState {
    bool playing = false;
};

/// Reports the end on the second poll of the main queue, so that the input that ended the video
/// has passed by then.
void finishSoon(const Callback<>& onFinish) {
    // The count starts at 2: the first poll lowers it to 1 and answers false to stay queued, the
    // second reaches 0 and finishes.
    Threading::EventQueue::MainEventQueue().AddAction([onFinish, pollsLeft = 2]() mutable {
        if (--pollsLeft > 0) {
            return false;
        }
        // Cleared before the callback runs, so that a video started from within it sets the flag
        // again and keeps it set.
        engine::shared<VideoState>().playing = false;
        onFinish();
        return true;
    });
}

}  // namespace

StopVideo playFullScreenVideo(const std::string& path, Color bgColor,
                              FullScreenMovieControlMode controlMode,
                              FullScreenMovieScalingMode scalingMode,
                              const std::string& subtitlePath,
                              const std::string& skipButtonImagePath, Callback<> onFinish,
                              const Callback<>& onStart, std::optional<Transition> transition) {
    engine::shared<VideoState>().playing = true;
    // The finish callback adds its action to this queue, so it is ensured before the player can
    // end anything.
    Threading::EventQueue::EnsureMainEventQueue();

    engine::video::Request request;
    request.file = getAssetDescriptor(path);
    request.subtitles = getAssetDescriptor(subtitlePath);
    request.skipImage = getAssetDescriptor(skipButtonImagePath);
    request.background = bgColor;
    request.controls = static_cast<engine::video::Controls>(controlMode);
    request.scaling = static_cast<engine::video::Scaling>(scalingMode);
    if (transition && transition->on) {
        request.fade = engine::video::Fade{transition->color, transition->time};
    }
    request.onFinish = [onFinish] { finishSoon(onFinish); };

    onStart();
    return [id = engine::video::play(std::move(request))] { engine::video::stop(id); };
}

bool IsVideoPlaying() {
    return engine::shared<VideoState>().playing;
}

engine::video::FileRange getAssetDescriptor(const std::string& path) {
    engine::video::FileRange file{path};
    // Without a manager the path goes on as it was given.
    if (const Ref<AssetBundleManager> manager = AssetBundleManager::Shared()) {
        manager->tryResolveUri(path, file);
    }
    return file;
}

std::uint32_t toHex(Color color) {
    const engine::Color32 bytes(color);
    // Opaque red, with a = 255, r = 255, g = 0 and b = 0, gives 0xFFFF0000.
    return static_cast<std::uint32_t>(bytes.a << 24 | bytes.r << 16 | bytes.g << 8 | bytes.b);
}

}  // namespace FullScreenVideo

}  // namespace quillon::Norvak
