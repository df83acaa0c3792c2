/*
 * Declares one playing video, which its owner drives through update, handleInput and draw until
 * isFinished.
 */
#pragma once

#include "engine/audio/mixer.hpp"
#include "engine/core.hpp"
#include "engine/video/decoder.hpp"
#include "engine/video/subtitles.hpp"
#include "engine/video/video.hpp"

namespace engine::video {

/// One video, from its request to its end.
class Showing {
public:
    explicit Showing(Request request);

    void update();
    void handleInput();
    void draw();
    void stop() { finished_ = true; }

    bool isFinished() const { return finished_; }
    std::string subtitle() const { return started_ ? subtitles_.textAt(time_) : std::string(); }
    // Showing does not call this itself, whether the video ends or is stopped.
    const Callback<>& onFinish() const { return request_.onFinish; }

private:
    void start();
    void showDuePicture();
    void end();

    Rect pictureArea() const;
    Rect skipArea() const;
    void drawSubtitle();
    void drawFade() const;

    // Must stay before decoder_, which is built from its file.
    Request request_;
    Decoder decoder_;
    Subtitles subtitles_;
    Ref<Texture> picture_;
    Ref<Texture> skipImage_;
    Ref<Mesh> subtitleMesh_;
    std::optional<audio::Voice> voice_;
    // Seconds since the start, without the time that the mixer was suspended.
    double time_ = 0.0;
    double pictureEnd_ = 0.0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine::video
