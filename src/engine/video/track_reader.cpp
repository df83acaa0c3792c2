/*
 * Decodes one track of a video, the best of its type, frame by frame. FFmpeg reads the range
 * through readInput and seekInput, which pass its requests on to file_. The constructor opens the
 * container and then the track's decoder; next takes frames from that decoder and, when it needs
 * more input, has feedDecoder read one packet. A video without such a track is no fault and leaves
 * codec_ unset.
 */
#include "engine/video/track_reader.hpp"

namespace engine::video {

namespace {

constexpr int inputBufferSize = 64 * 1024;

int readInput(void* file, std::uint8_t* destination, int size) {
    const auto count =
        static_cast<RangeReader*>(file)->read({destination, static_cast<std::size_t>(size)});
    // FFmpeg wants the end of the input told by this code, not by a count of 0.
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
}

std::int64_t seekInput(void* opaque, std::int64_t offset, int origin) {
    auto& file = *static_cast<RangeReader*>(opaque);
    // This flag may be joined to the origin and would spoil the comparisons.
    origin &= ~AVSEEK_FORCE;
    if (origin == AVSEEK_SIZE) {
        return file.size();
    }
    file.seek(offset + (origin == SEEK_CUR   ? file.position()
                        : origin == SEEK_END ? file.size()
                                             : 0));
    return file.position();
}

}  // namespace

void TrackReader::Release::operator()(AVIOContext* input) const {
    // FFmpeg may have replaced the buffer that it was given, so the context's present one is
    // freed, and first, as avio_context_free leaves it.
    ffmpeg().av_freep(&input->buffer);
    ffmpeg().avio_context_free(&input);
}

void TrackReader::Release::operator()(AVFormatContext* container) const {
    ffmpeg().avformat_close_input(&container);
}

void TrackReader::Release::operator()(AVCodecContext* codec) const {
    ffmpeg().avcodec_free_context(&codec);
}

void TrackReader::Release::operator()(AVPacket* packet) const {
    ffmpeg().av_packet_free(&packet);
}

void TrackReader::Release::operator()(AVFrame* frame) const {
    ffmpeg().av_frame_free(&frame);
}

TrackReader::TrackReader(const FileRange& range, AVMediaType type)
    : file_(range), packet_(ffmpeg().av_packet_alloc()), frame_(ffmpeg().av_frame_alloc()) {
    openContainer();
    openTrack(type);
}

void TrackReader::openContainer() {
    auto* buffer = static_cast<unsigned char*>(ffmpeg().av_malloc(inputBufferSize));
    input_.reset(ffmpeg().avio_alloc_context(buffer, inputBufferSize, 0, &file_, readInput, nullptr,
                                             seekInput));
    AVFormatContext* container = ffmpeg().avformat_alloc_context();
    container->pb = input_.get();
    // On failure this frees the context by itself.
    if (ffmpeg().avformat_open_input(&container, "", nullptr, nullptr) < 0) {
        throw ReadError("the file is no video");
    }
    // Owned only from here, so that a failed open does not free it twice.
    container_.reset(container);
    if (ffmpeg().avformat_find_stream_info(container, nullptr) < 0) {
        throw ReadError("the video is damaged");
    }
}

void TrackReader::openTrack(AVMediaType type) {
    const AVCodec* decoder = nullptr;
    const int index = ffmpeg().av_find_best_stream(container_.get(), type, -1, -1, &decoder, 0);
    if (index < 0) {
        return;
    }
    track_ = container_->streams[index];
    codec_.reset(ffmpeg().avcodec_alloc_context3(decoder));
    if (ffmpeg().avcodec_parameters_to_context(codec_.get(), track_->codecpar) < 0 ||
        ffmpeg().avcodec_open2(codec_.get(), decoder, nullptr) < 0) {
        throw ReadError("a track of the video cannot be decoded");
    }
}

// The frame stays the reader's, and the next call overwrites it. Null means the end, a decoding
// error or no track.
const AVFrame* TrackReader::next() {
    while (hasTrack()) {
        const int result = ffmpeg().avcodec_receive_frame(codec_.get(), frame_.get());
        if (result != AVERROR(EAGAIN)) {
            return result == 0 ? frame_.get() : nullptr;
        }
        feedDecoder();
    }
    return nullptr;
}

void TrackReader::feedDecoder() {
    if (ffmpeg().av_read_frame(container_.get(), packet_.get()) < 0) {
        // No packet asks for the frames that the decoder still holds back.
        ffmpeg().avcodec_send_packet(codec_.get(), nullptr);
        return;
    }
    if (packet_->stream_index == track_->index) {
        ffmpeg().avcodec_send_packet(codec_.get(), packet_.get());
    }
    // A packet holds a reference to its data, also when it is of another track.
    ffmpeg().av_packet_unref(packet_.get());
}

double TrackReader::secondsOf(const AVFrame& frame) const {
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) {
        return 0.0;
    }
    // Counted from the track's own start: a start of 1000, a timestamp of 4000 and a time base of
    // 1/1000 give 3 seconds.
    const std::int64_t start = track_->start_time == AV_NOPTS_VALUE ? 0 : track_->start_time;
    return static_cast<double>(frame.best_effort_timestamp - start) * av_q2d(track_->time_base);
}

double TrackReader::frameDuration() const {
    // A rate of 25/1 gives 0.04 seconds; 0 stands for an unknown rate.
    return track_->avg_frame_rate.num > 0 ? 1.0 / av_q2d(track_->avg_frame_rate) : 0.0;
}

}  // namespace engine::video
