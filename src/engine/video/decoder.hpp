#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/audio/pcm.hpp"
#include "engine/render/image.hpp"
#include "engine/video/file_range.hpp"

namespace engine::video {

struct Picture {
    double start = 0.0;  ///< Seconds into the video.
    double end = 0.0;
    Image image;
};

/// Decodes a video on a thread of its own: first all its sound, then a few pictures ahead.
class Decoder {
public:
    explicit Decoder(FileRange range);

    /// Ready is having the next picture, or knowing that there is none.
    void waitUntilReady();
    bool isReady() const;
    /// No picture is left, because the video has ended or could not be read.
    bool isExhausted() const;
    std::string error() const;

    /// Complete once the decoder has been ready. Empty for a silent video.
    audio::Pcm takeSound();

    /// The latest picture that is due, dropping older ones; none when the last one still holds.
    std::optional<Picture> takePicture(double time);

private:
    void run(const FileRange& range, const std::stop_token& stop);
    void decodePictures(const FileRange& range, const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Picture> pictures_;
    audio::Pcm sound_;
    std::string error_;
    bool ended_ = false;
    std::jthread worker_;
};

}  // namespace engine::video
