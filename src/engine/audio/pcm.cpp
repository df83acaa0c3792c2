/*
 * Decodes sound files into interleaved 16-bit samples through libsndfile, either whole from memory
 * or a stretch at a time from an entry of a package. The library pulls its bytes from a Source
 * through callbacks, and a read that fails there is thrown only once control is back in this code.
 * One loop that drains a handle to its end serves both the whole decode and the rest of a stream.
 */
#include "engine/audio/pcm.hpp"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <memory>

namespace engine::audio {

namespace {

/// The bytes of a sound file, in the form that libsndfile reads: from memory, or from where they
/// lie in a package.
class Source {
public:
    explicit Source(ByteView bytes) : length_(std::ssize(bytes)), bytes_(bytes) {}
    explicit Source(PackFile::Entry entry) : length_(entry.size()), entry_(std::move(entry)) {}

    static SF_VIRTUAL_IO access() { return {length, seek, read, nullptr, tell}; }

    /// An exception must not cross libsndfile, so a failed read is an end, and is noted here.
    void throwIfFailed() const {
        if (failed_) {
            throw ReadError("the sound file can no longer be read");
        }
    }

private:
    static Source& of(void* self) { return *static_cast<Source*>(self); }

    static sf_count_t length(void* self) { return of(self).length_; }
    static sf_count_t tell(void* self) { return of(self).position_; }

    static sf_count_t seek(sf_count_t offset, int origin, void* self) {
        // At position 200 of 1000, an offset of -50 lands on 150 from the current place and on 950
        // from the end. The clamp keeps position_ within the file, so that read never meets a
        // negative remainder.
        offset += origin == SEEK_CUR ? tell(self) : origin == SEEK_END ? length(self) : 0;
        return of(self).position_ = std::clamp<sf_count_t>(offset, 0, length(self));
    }

    static sf_count_t read(void* destination, sf_count_t count, void* self) {
        Source& source = of(self);
        count = std::min(count, source.length_ - source.position_);
        const std::span into(static_cast<std::uint8_t*>(destination),
                             static_cast<std::size_t>(count));
        if (source.entry_) {
            try {
                source.entry_->read(source.position_, into);
            } catch (const ReadError&) {
                // position_ stays put, and nothing clears the flag, so each later check throws
                // too.
                source.failed_ = true;
                return 0;
            }
        } else {
            std::copy_n(source.bytes_.data() + source.position_, count, into.data());
        }
        source.position_ += count;
        return count;
    }

    // Declared before entry_, so that the size is taken before the entry is moved from.
    sf_count_t length_;
    sf_count_t position_ = 0;
    ByteView bytes_;
    std::optional<PackFile::Entry> entry_;
    bool failed_ = false;
};

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// The handle keeps the address of `source`, which must stay in place and outlive it.
SoundFile openSound(Source& source, SF_INFO& info) {
    SF_VIRTUAL_IO access = Source::access();
    SoundFile sound(sf_open_virtual(&access, SFM_READ, &info, &source), sf_close);
    if (!sound) {
        // Checked first, since a failed read looks to libsndfile like a file cut short.
        source.throwIfFailed();
        throw ReadError(sf_strerror(nullptr));
    }
    if (info.channels > 2) {
        throw ReadError("more than two channels");
    }
    return sound;
}

Pcm readAll(SNDFILE* sound, const SF_INFO& info, const Source& source, sf_count_t fileSize) {
    Pcm pcm{info.samplerate, info.channels, {}};
    // Exact for plain samples, so that a long sound is not copied as it grows. The count in a
    // header is trusted up to one sample for each byte of the file.
    const sf_count_t expected = info.frames * info.channels;
    // A 16-bit stereo WAV of 1000 frames takes over 4000 bytes, so its 2000 samples fit exactly.
    // An Ogg file of 4000 bytes that claims 100000 gets room for 4000 and grows from there.
    pcm.samples.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(expected, 0, fileSize)));
    std::array<std::int16_t, 16384> chunk{};
    while (const sf_count_t count = sf_read_short(sound, chunk.data(), chunk.size())) {
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + count);
    }
    source.throwIfFailed();
    return pcm;
}

}  // namespace

Pcm Pcm::decode(ByteView file) {
    Source source(file);
    SF_INFO info{};
    const SoundFile sound = openSound(source, info);
    return readAll(sound.get(), info, source, std::ssize(file));
}

// Members are built in the order declared: size before the entry is moved away, then source and
// info, which opening the sound needs. They go in reverse, so the handle closes while its source
// is still there.
struct PcmStream::Decoder {
    explicit Decoder(PackFile::Entry file)
        : size(file.size()), source(std::move(file)), sound(openSound(source, info)) {}

    sf_count_t size;
    Source source;
    SF_INFO info{};
    SoundFile sound;
};

PcmStream::PcmStream(PackFile::Entry file) : decoder_(std::make_unique<Decoder>(std::move(file))) {}

PcmStream::~PcmStream() = default;

int PcmStream::rate() const {
    return decoder_->info.samplerate;
}

int PcmStream::channels() const {
    return decoder_->info.channels;
}

float PcmStream::seconds() const {
    return static_cast<float>(decoder_->info.frames) / static_cast<float>(rate());
}

std::size_t PcmStream::read(std::span<std::int16_t> samples, bool loop) {
    const std::size_t wanted = samples.size() - samples.size() % channels();
    std::size_t filled = 0;
    // So that a sound with nothing in it does not go round for ever.
    bool movedOn = true;
    while (filled < wanted) {
        const sf_count_t count = sf_read_short(decoder_->sound.get(), samples.data() + filled,
                                               static_cast<sf_count_t>(wanted - filled));
        // Comes before the count is judged, or a failed read would pass for the end and start the
        // loop again.
        decoder_->source.throwIfFailed();
        filled += static_cast<std::size_t>(count);
        if (count > 0) {
            // With `loop`, a sound of 3000 samples asked for 8000 gives 3000, 3000 and 2000,
            // rewinding after each empty read. A second empty read in a row ends the call.
            movedOn = true;
        } else if (!loop || !movedOn || sf_seek(decoder_->sound.get(), 0, SEEK_SET) != 0) {
            break;
        } else {
            movedOn = false;
        }
    }
    return filled;
}

Pcm PcmStream::rest() {
    return readAll(decoder_->sound.get(), decoder_->info, decoder_->source, decoder_->size);
}

}  // namespace engine::audio
