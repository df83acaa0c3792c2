#include "engine/audio/pcm.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <memory>

namespace engine::audio {

namespace {

/// A file in memory, in the form that libsndfile reads.
struct MemoryFile {
    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t length(void* self) { return std::ssize(of(self).bytes); }
    static sf_count_t tell(void* self) { return of(self).position; }

    static sf_count_t seek(sf_count_t offset, int origin, void* self) {
        offset += origin == SEEK_CUR ? tell(self) : origin == SEEK_END ? length(self) : 0;
        return of(self).position = std::clamp<sf_count_t>(offset, 0, length(self));
    }

    static sf_count_t read(void* destination, sf_count_t count, void* self) {
        count = std::min(count, length(self) - tell(self));
        std::copy_n(of(self).bytes.data() + tell(self), count,
                    static_cast<std::uint8_t*>(destination));
        of(self).position += count;
        return count;
    }

    ByteView bytes;
    sf_count_t position = 0;
};

}  // namespace

Pcm Pcm::decode(ByteView file) {
    MemoryFile source{file};
    SF_VIRTUAL_IO access{MemoryFile::length, MemoryFile::seek, MemoryFile::read, nullptr,
                         MemoryFile::tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(
        sf_open_virtual(&access, SFM_READ, &info, &source), sf_close);
    if (!sound) {
        throw ReadError(sf_strerror(nullptr));
    }
    if (info.channels > 2) {
        throw ReadError("more than two channels");
    }

    Pcm pcm{info.samplerate, info.channels, {}};
    // Exact for plain samples, so that a long sound is not copied as it grows. The count in a
    // header is trusted up to one sample for each byte of the file.
    const sf_count_t expected = info.frames * info.channels;
    pcm.samples.reserve(
        static_cast<std::size_t>(std::clamp<sf_count_t>(expected, 0, std::ssize(file))));
    std::array<std::int16_t, 16384> chunk{};
    while (const sf_count_t count = sf_read_short(sound.get(), chunk.data(), chunk.size())) {
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + count);
    }
    return pcm;
}

}  // namespace engine::audio
