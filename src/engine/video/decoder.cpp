/*
 * Decodes a video on a worker thread, first the whole sound and then the pictures, which go into a
 * short queue that takePicture() empties by time. When the range has a crc32, a second thread
 * checks the data meanwhile, and nothing counts as ready until it is done, unless it finds damage.
 * The mutex guards the queue and the flags and messages of both threads, and changed_ announces
 * changes to them. sound_ is written outside the mutex, so wait for readiness before takeSound().
 */
#include "engine/video/decoder.hpp"

#include <algorithm>

#include "engine/video/track_reader.hpp"

namespace engine::video {

namespace {

// Bounds the memory: a picture of 1920 by 1080 takes about 8.3 MB as RGBA, so a full queue holds
// about 50 MB.
constexpr std::size_t picturesAhead = 6;

struct ReleaseConverter {
    void operator()(SwrContext* converter) const { ffmpeg().swr_free(&converter); }
    void operator()(SwsContext* converter) const { ffmpeg().sws_freeContext(converter); }
};

std::unique_ptr<SwrContext, ReleaseConverter> makeStereoConverter(const AVFrame& frame) {
    AVChannelLayout stereo{AV_CHANNEL_ORDER_NATIVE, 2, {AV_CH_LAYOUT_STEREO}, nullptr};
    AVChannelLayout source = frame.ch_layout;
    SwrContext* made = nullptr;
    // The rate is the same on both sides, so no resampling takes place: each frame gives as many
    // samples as it brings, and nothing is held back to be fetched at the end.
    ffmpeg().swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, frame.sample_rate, &source,
                                 static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
                                 nullptr);
    // Owned before swr_init() is tried, so that the throw below frees it.
    std::unique_ptr<SwrContext, ReleaseConverter> converter(made);
    if (!converter || ffmpeg().swr_init(made) < 0) {
        throw ReadError("the sound of the video cannot be converted");
    }
    return converter;
}

audio::Pcm decodeSound(const FileRange& range, const std::stop_token& stop) {
    TrackReader track(range, AVMEDIA_TYPE_AUDIO);
    const AVFrame* frame = track.next();
    // A video without sound is no error, and gives an empty Pcm.
    if (!frame) {
        return {};
    }
    const auto converter = makeStereoConverter(*frame);
    const std::pair layout(frame->format, frame->ch_layout.nb_channels);
    audio::Pcm sound{frame->sample_rate, 2, {}};
    // The converter was made for the first frame's format and channels, and would misread a frame
    // laid out otherwise, so the sound ends at such a frame.
    for (; frame && std::pair(frame->format, frame->ch_layout.nb_channels) == layout &&
           !stop.stop_requested();
         frame = track.next()) {
        const std::size_t used = sound.samples.size();
        // Two interleaved values to the sample, so 1024 samples add 2048 values. The resizing may
        // move the buffer, which is why the destination is worked out only afterwards.
        sound.samples.resize(used + 2 * static_cast<std::size_t>(frame->nb_samples));
        auto* destination = reinterpret_cast<std::uint8_t*>(sound.samples.data() + used);
        ffmpeg().swr_convert(converter.get(), &destination, frame->nb_samples,
                             const_cast<const std::uint8_t**>(frame->extended_data),
                             frame->nb_samples);
    }
    return sound;
}

Image toImage(const AVFrame& frame, std::unique_ptr<SwsContext, ReleaseConverter>& converter) {
    // sws_getCachedContext() answers the old converter if it still suits the frame, and otherwise
    // frees it and makes another. Ownership is therefore given up before the call and taken back
    // from its result.
    converter.reset(ffmpeg().sws_getCachedContext(
        converter.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
        frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!converter) {
        throw ReadError("the pictures of the video cannot be converted");
    }
    // The converter writes whole vectors, and so a little beyond the end of a row.
    constexpr int slack = 64;
    const int rowSize = frame.width * Image::channels;
    // Leaves more than 64 spare bytes in each row: a width of 100 needs 400 bytes and gets (6 + 2)
    // * 64 = 512. The rows are then copied without the padding.
    const int paddedRowSize = (rowSize / slack + 2) * slack;
    Bytes padded(static_cast<std::size_t>(paddedRowSize) * frame.height);
    std::uint8_t* const planes[4] = {padded.data()};
    const int strides[4] = {paddedRowSize};
    ffmpeg().sws_scale(converter.get(), frame.data, frame.linesize, 0, frame.height, planes,
                       strides);

    Image image(frame.width, frame.height);
    for (int row = 0; row < frame.height; ++row) {
        std::copy_n(padded.data() + std::ptrdiff_t{row} * paddedRowSize, rowSize,
                    image.pixel(0, row));
    }
    return image;
}

}  // namespace

// The worker starts within the initialiser list, so the members it uses have to be declared ahead
// of it. It copies the range, because the verifier moves it away afterwards. With no crc32,
// verified_ is true from the start.
Decoder::Decoder(FileRange range)
    : verified_(!range.crc32),
      worker_([this, range](const std::stop_token& stop) { run(range, stop); }) {
    if (range.crc32) {
        verifier_ = std::jthread(
            [this, range = std::move(range)](const std::stop_token& stop) { verify(range, stop); });
    }
}

void Decoder::verify(const FileRange& range, const std::stop_token& stop) {
    std::string damage;
    try {
        RangeReader(range).verify(stop);
    } catch (const std::exception& failure) {
        damage = failure.what();
    }
    // A check that was broken off has no verdict to give.
    if (stop.stop_requested()) {
        return;
    }
    if (!damage.empty()) {
        worker_.request_stop();
    }
    const std::lock_guard lock(mutex_);
    damage_ = damage;
    verified_ = true;
    // The worker may still queue the picture it was converting when it was stopped, so
    // takePicture() looks at damage_ as well.
    if (!damage.empty()) {
        pictures_.clear();
    }
    changed_.notify_all();
}

void Decoder::run(const FileRange& range, const std::stop_token& stop) {
    std::string error;
    try {
        sound_ = decodeSound(range, stop);
        decodePictures(range, stop);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    const std::lock_guard lock(mutex_);
    error_ = error;
    ended_ = true;
    changed_.notify_all();
}

void Decoder::decodePictures(const FileRange& range, const std::stop_token& stop) {
    TrackReader track(range, AVMEDIA_TYPE_VIDEO);
    const AVFrame* frame = track.next();
    if (!frame) {
        throw ReadError("the file holds no pictures");
    }
    std::unique_ptr<SwsContext, ReleaseConverter> converter;
    for (; frame && !stop.stop_requested(); frame = track.next()) {
        const double start = track.secondsOf(*frame);
        // The slow conversion is done before locking, so that takePicture() need not wait for it.
        Picture picture{start, start + track.frameDuration(), toImage(*frame, converter)};
        std::unique_lock lock(mutex_);
        pictures_.push_back(std::move(picture));
        changed_.notify_all();
        // Also returns when a stop is requested, even with a full queue; the loop's condition then
        // ends the work.
        changed_.wait(lock, stop, [this] { return pictures_.size() < picturesAhead; });
    }
}

// The caller must hold the mutex. Damage counts as ready, and so does an end without pictures, so
// that waiters wake up and can ask error().
bool Decoder::readyNow() const {
    return !damage_.empty() || (verified_ && (ended_ || !pictures_.empty()));
}

void Decoder::waitUntilReady() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return readyNow(); });
}

bool Decoder::isReady() const {
    const std::lock_guard lock(mutex_);
    return readyNow();
}

bool Decoder::isExhausted() const {
    const std::lock_guard lock(mutex_);
    // After the end, the pictures still queued remain to be taken.
    return !damage_.empty() || (ended_ && pictures_.empty());
}

std::string Decoder::error() const {
    const std::lock_guard lock(mutex_);
    // Damage goes first, as it may be what made the decoding fail.
    return damage_.empty() ? error_ : damage_;
}

// Moves the samples out, so it is good for one call. It takes no lock: the worker finishes sound_
// before it locks the mutex to queue a first picture or to set ended_.
audio::Pcm Decoder::takeSound() {
    return std::move(sound_);
}

std::optional<Picture> Decoder::takePicture(double time) {
    const std::lock_guard lock(mutex_);
    std::optional<Picture> due;
    if (!damage_.empty()) {
        return due;
    }
    // Skips to the latest picture that is due. With starts of 0, 0.04, 0.08 and 0.12 and a time of
    // 0.1, it drops two, answers the one of 0.08 and leaves the last. An empty answer means that
    // nothing new is due.
    while (!pictures_.empty() && pictures_.front().start <= time) {
        due = std::move(pictures_.front());
        pictures_.pop_front();
        // Wakes the worker, which may be waiting for room in the queue.
        changed_.notify_all();
    }
    return due;
}

}  // namespace engine::video
