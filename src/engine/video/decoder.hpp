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

/// Decodes a video on a thread of its own: first all its sound, then a few pictures ahead. A file
/// whose sum is known is read through once more on another thread, and is not ready before that
/// sum is found right: a damaged one is then exhausted at once, with the damage as its error.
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
    void verify(const FileRange& range, const std::stop_token& stop);
    /// Under the lock.
    bool readyNow() const;

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Picture> pictures_;
    audio::Pcm sound_;
    std::string error_;
    bool ended_ = false;
    bool verified_ = false;
    std::string damage_;  ///< Found by the check of the sum.
    std::jthread worker_;
    std::jthread verifier_;  ///< Stops before the worker, which it may ask to stop.
};

}  // namespace engine::video
