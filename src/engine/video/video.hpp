#pragma once

#include <optional>

#include "engine/math/color.hpp"
#include "engine/scene/callback.hpp"
#include "engine/video/file_range.hpp"

/// Full-screen video, shown above the game while its frames and input go on.
namespace engine::video {

enum class Controls {
    Full,           ///< A click or touch on the skip image skips.
    Minimal,        ///< The same.
    CancelOnInput,  ///< Any click or touch skips.
    Hidden,
};

enum class Scaling { None, AspectFit, AspectFill, Fill };

/// The video comes out of a colour, and goes back into it at its end.
struct Fade {
    Color color;
    float seconds = 0.0f;
};

struct Request {
    FileRange file;
    FileRange subtitles;  ///< An .srt file.
    FileRange skipImage;  ///< A .png file.
    Color background = Color::black();
    Controls controls = Controls::Hidden;
    Scaling scaling = Scaling::AspectFit;
    std::optional<Fade> fade;
    /// When the first picture shows.
    Callback<> onStart;
    /// Exactly once, in a later frame: at the end, after a stop, or after a logged failure.
    Callback<> onFinish;
};

/// Answers an id for `stop`. The latest of several videos is the one that shows.
int play(Request request);
/// Does nothing when that video has finished.
void stop(int id);
bool isPlaying();
/// What the video that shows says just now.
std::string currentSubtitle();

}  // namespace engine::video
