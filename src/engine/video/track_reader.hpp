#pragma once

#include <memory>

#include "engine/video/ffmpeg_api.hpp"
#include "engine/video/range_reader.hpp"

namespace engine::video {

/// Decodes one track of a video file, frame by frame.
class TrackReader {
public:
    /// Throws when the file is missing or is no video.
    TrackReader(const FileRange& range, AVMediaType type);

    bool hasTrack() const { return track_ != nullptr; }

    /// The next frame, which lasts until the next call, or none at the end.
    const AVFrame* next();
    double secondsOf(const AVFrame& frame) const;
    double frameDuration() const;

private:
    struct Release {
        void operator()(AVIOContext* input) const;
        void operator()(AVFormatContext* container) const;
        void operator()(AVCodecContext* codec) const;
        void operator()(AVPacket* packet) const;
        void operator()(AVFrame* frame) const;
    };
    template <class T>
    using Owned = std::unique_ptr<T, Release>;

    void openContainer();
    void openTrack(AVMediaType type);
    void feedDecoder();

    RangeReader file_;
    Owned<AVIOContext> input_;
    Owned<AVFormatContext> container_;
    Owned<AVCodecContext> codec_;
    Owned<AVPacket> packet_;
    Owned<AVFrame> frame_;
    const AVStream* track_ = nullptr;
};

}  // namespace engine::video
