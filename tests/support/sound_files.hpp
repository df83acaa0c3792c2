/*
 * Builds sound files and packs in memory and returns their bytes as strings.
 */
#pragma once

#include <cmath>

#include "engine/data/pack.hpp"

namespace testing_support {

/// A WAV file of one even tone.
inline std::string toneFile(float seconds, float amplitude = 0.5f) {
    constexpr std::int32_t rate = 8000;
    const auto count = static_cast<std::int32_t>(seconds * rate);
    engine::BinaryWriter file;
    // The 36 covers what follows this size field apart from the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header. Half a second gives 4000 samples and a size
    // of 8036.
    file.writeBytes(engine::bytesOf("RIFF"))
        .write(36 + 2 * count)
        .writeBytes(engine::bytesOf("WAVEfmt "));
    file.write(16).write<std::int16_t>(1).write<std::int16_t>(1).write(rate).write(2 * rate);
    file.write<std::int16_t>(2)
        .write<std::int16_t>(16)
        .writeBytes(engine::bytesOf("data"))
        .write(2 * count);
    for (int index = 0; index < count; ++index) {
        // `amplitude` must stay within -1 to 1 to fit 16 bits. A step of 0.3 radians at 8000
        // samples a second gives about 382 Hz.
        file.write(static_cast<std::int16_t>(std::sin(index * 0.3) * amplitude * 32767));
    }
    return std::string(engine::textOf(file.bytes()));
}

/// The bytes of a bundle or a sound package.
inline std::string packFile(const std::map<std::string, std::string>& files) {
    engine::Pack pack;
    for (const auto& [name, content] : files) {
        pack.files[name].assign(content.begin(), content.end());
    }
    return std::string(engine::textOf(pack.encode()));
}

}  // namespace testing_support

using testing_support::packFile;
using testing_support::toneFile;
