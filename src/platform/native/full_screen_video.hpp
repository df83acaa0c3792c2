#pragma once

#include "engine/video/file_range.hpp"
#include "foundation/core.hpp"

namespace quillon {

class SubtitleDisplayer;

namespace Norvak {

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

/// The scene's stand-in for the video player of desktop builds.
class StandaloneFullscreenVideo : public engine::Component {
public:
    /// Stops the video that it was answered for.
    using StopVideo = Callback<>;

    static constexpr float CAMERA_HEIGHT = 1.0f;

    static Ref<StandaloneFullscreenVideo> shared();

    Ref<SubtitleDisplayer> subtitleDisplayer;

    static void describe(engine::TypeBuilder<StandaloneFullscreenVideo>& type);
};

/// Plays videos above the game.
namespace FullScreenVideo {

using StopVideo = StandaloneFullscreenVideo::StopVideo;

struct Transition {
    bool on = false;
    Color color;
    float time = 0.0f;
};

/// Paths are relative to the streaming assets, absolute, or "assetbundle://" addresses; empty for
/// none. `onStart` is called at once. `onFinish` comes two frames after the video has ended, was
/// stopped or has failed.
StopVideo playFullScreenVideo(const std::string& path, Color bgColor,
                              FullScreenMovieControlMode controlMode,
                              FullScreenMovieScalingMode scalingMode,
                              const std::string& subtitlePath,
                              const std::string& skipButtonImagePath, Callback<> onFinish,
                              const Callback<>& onStart = {},
                              std::optional<Transition> transition = {});

/// From the call until its finish callback. Overlapping videos share the flag.
bool IsVideoPlaying();
inline bool platformSupportsTransition() {
    return true;
}

/// An address that names no entry gives no file.
engine::video::FileRange getAssetDescriptor(const std::string& path);
/// Alpha in the top byte, then red, green and blue.
std::uint32_t toHex(Color color);

}  // namespace FullScreenVideo

}  // namespace Norvak

}  // namespace quillon
