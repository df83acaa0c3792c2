#pragma once

#include <cstdint>
#include <vector>

#include "engine/net/binary_io.hpp"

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

}  // namespace engine::audio
