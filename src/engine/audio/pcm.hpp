#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/pack.hpp"

namespace engine::audio {

/// Decoded sound: interleaved 16-bit samples of one or two channels.
struct Pcm {
    /// Reads a WAV, FLAC or Ogg file. Throws `ReadError` when it holds no sound that we can play.
    static Pcm decode(ByteView file);

    float seconds() const {
        return static_cast<float>(samples.size()) / static_cast<float>(channels * rate);
    }

    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

/// Decodes a sound a stretch at a time, from where it lies in its package.
class PcmStream {
public:
    /// Reads the header. Throws `ReadError` as `Pcm::decode` does.
    explicit PcmStream(PackFile::Entry file);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    int rate() const;
    int channels() const;
    float seconds() const;

    /// Fills whole frames of `samples` from where the last read ended, going back to the start at
    /// the end if `loop` is set. Answers how many it filled, which is fewer only at the end.
    /// Throws `ReadError` when the file can no longer be read.
    std::size_t read(std::span<std::int16_t> samples, bool loop);
    /// All that is left.
    Pcm rest();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace engine::audio
