/*
 * Plays sounds through OpenAL, either from one buffer that holds them whole or from a short queue
 * that is refilled while they play. A Sound owns the data that its playings share, and each Voice
 * owns one source. Voices hold their sound and sounds hold the mixer, so the device outlives every
 * buffer and source made on it. Without a source, a voice makes no sound and ends by the mixer's
 * clock. A streamed voice needs start and then regular calls of feed.
 */
#include "engine/audio/mixer.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/runtime/log.hpp"

namespace engine::audio {

// Any step of opening may fail and leave context null, which is what Mixer checks. The destructor
// therefore copes with a device that has no context.
struct Mixer::Device {
    explicit Device(Output output) : loopback(output == Output::Loopback) {
        // We use no effects, and each effect send costs every voice its own buffers.
        constexpr ALCint deviceSettings[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
        // This must agree with the buffer that render passes: interleaved floats, two channels, at
        // loopbackRate.
        constexpr ALCint loopbackSettings[] = {ALC_MAX_AUXILIARY_SENDS,
                                               0,
                                               ALC_FORMAT_CHANNELS_SOFT,
                                               ALC_STEREO_SOFT,
                                               ALC_FORMAT_TYPE_SOFT,
                                               ALC_FLOAT_SOFT,
                                               ALC_FREQUENCY,
                                               loopbackRate,
                                               0};
        handle = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (handle) {
            context = alcCreateContext(handle, loopback ? loopbackSettings : deviceSettings);
        }
        if (context) {
            alcMakeContextCurrent(context);
            // Distance is already part of the gain given to setLevel, so OpenAL must not weaken
            // sounds a second time.
            alDistanceModel(AL_NONE);
        }
    }

    ~Device() {
        if (context) {
            // The order is required: a context is released before it is destroyed, and a device
            // does not close while it still has one.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (handle) {
            alcCloseDevice(handle);
        }
    }

    bool loopback;
    ALCdevice* handle = nullptr;
    ALCcontext* context = nullptr;
};

Mixer::Mixer(Output output) {
    if (output != Output::Silent) {
        device_ = std::make_unique<Device>(output);
        if (!device_->context) {
            device_.reset();
        }
    }
}

// Defined here because the unique_ptr can only destroy Device where that type is complete.
Mixer::~Mixer() = default;

void Mixer::setSuspended(bool suspended) {
    // A loopback device has no playback of its own to pause; render checks the flag instead.
    // Without a device, the flag still halts the clock.
    if (device_ && !device_->loopback && suspended != suspended_) {
        (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device_->handle);
    }
    suspended_ = suspended;
}

std::vector<float> Mixer::render(float seconds) {
    // Part of a frame is dropped. Half a second gives 22050 frames, so 44100 floats; they stay
    // zero when suspended or when there is no loopback.
    const auto frames = static_cast<int>(seconds * loopbackRate);
    std::vector<float> mix(2 * static_cast<std::size_t>(frames));
    if (device_ && device_->loopback && !suspended_) {
        alcRenderSamplesSOFT(device_->handle, mix.data(), frames);
    }
    return mix;
}

namespace {

ALenum formatOf(int channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

}  // namespace

// alBufferData copies the samples, so the Pcm need not outlive this call. In silence buffer_ stays
// 0 and only the length is kept.
Sound::Sound(std::shared_ptr<Mixer> mixer, const Pcm& pcm)
    : mixer_(std::move(mixer)), seconds_(pcm.seconds()) {
    if (!mixer_->isSilent()) {
        alGenBuffers(1, &buffer_);
        alBufferData(buffer_, formatOf(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
    }
}

Sound::Sound(std::shared_ptr<Mixer> mixer, PackFile::Entry file, float seconds)
    : mixer_(std::move(mixer)), file_(std::move(file)), seconds_(seconds) {}

Sound::~Sound() {
    // OpenAL refuses to delete a buffer that a source still uses. Each voice shares ownership of
    // its sound, so none is left by now.
    if (buffer_ != 0) {
        alDeleteBuffers(1, &buffer_);
    }
}

/// A long sound's own decoder, and the stretches that it has queued on the source.
struct Voice::Stream {
    /// Enough to play through a slow frame, or a level's loading.
    static constexpr int bufferCount = 4;
    static constexpr float bufferSeconds = 0.5f;

    // The decoder is made first, so if it throws there are no buffers to clean up. At 44100 Hz in
    // stereo a chunk is 22050 * 2 = 44100 samples, and four of them last two seconds. It holds at
    // least one frame, because queueNext knows the end by a chunk that is not filled, and an empty
    // one would never count as that.
    explicit Stream(const PackFile::Entry& file) : decoder(file) {
        alGenBuffers(bufferCount, buffers.data());
        const auto frames =
            static_cast<std::size_t>(static_cast<float>(decoder.rate()) * bufferSeconds);
        chunk.resize(std::max<std::size_t>(frames, 1) *
                     static_cast<std::size_t>(decoder.channels()));
    }

    ~Stream() { alDeleteBuffers(bufferCount, buffers.data()); }

    PcmStream decoder;
    std::array<ALuint, bufferCount> buffers{};
    std::vector<std::int16_t> chunk;
    bool loop = false;
    bool started = false;
    bool ended = false;  ///< All that there is has been queued.
};

// A higher pitch plays faster: 3 seconds at pitch 1.5 last 2. A loop lasts forever, so by the
// clock it never ends.
Voice::Voice(std::shared_ptr<const Sound> sound, bool loop, float pitch)
    : sound_(std::move(sound)),
      duration_(loop ? std::numeric_limits<double>::infinity() : sound_->seconds() / pitch) {
    if (sound_->buffer_ != 0 || (sound_->file_ && !sound_->mixer_->isSilent())) {
        alGenSources(1, &source_);
    }
    if (source_ == 0) {
        return;
    }
    if (sound_->file_) {
        try {
            stream_ = std::make_unique<Stream>(*sound_->file_);
            stream_->loop = loop;
        } catch (const ReadError& error) {
            log::error("a sound can no longer be read: {}", error.what());
            // With no source left, the voice carries on as a silent one that ends by the clock.
            alDeleteSources(1, &source_);
            source_ = 0;
            return;
        }
    } else {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(sound_->buffer_));
        // Only a sound held whole loops through its source. A streamed one loops in its decoder,
        // since this flag would repeat just the queued buffers.
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // Positions are taken relative to the listener, so setLevel can place a sound without knowing
    // where the listener is.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_PITCH, pitch);
}

Voice::~Voice() {
    if (source_ != 0) {
        // The source goes first, in the destructor's body. Only then are the members destroyed,
        // and with them the stream's buffers, which could not be deleted while queued.
        alDeleteSources(1, &source_);
    }
}

void Voice::setLevel(float gain, float pan) {
    if (source_ != 0) {
        alSourcef(source_, AL_GAIN, gain);
        // Half way to the side is already the edge of a stereo picture.
        const float side = pan / 2.0f;
        // The depth keeps the source at distance 1 whatever the pan: at pan 1, side is 0.5 and
        // depth -0.866, which is 30 degrees to the right.
        alSource3f(source_, AL_POSITION, side, 0.0f, -std::sqrt(1.0f - side * side));
    }
}

void Voice::start() {
    endTime_ = sound_->mixer_->clock() + duration_;
    if (stream_) {
        stream_->started = true;
        // The queue is filled before playing, since a source with nothing queued would stop at
        // once. A short sound may need fewer than all the buffers.
        for (const ALuint buffer : stream_->buffers) {
            if (!queueNext(buffer)) {
                break;
            }
        }
    }
    if (source_ != 0) {
        alSourcePlay(source_);
    }
}

// The buffer must not be in the queue when this is called. False means that nothing was added.
bool Voice::queueNext(unsigned buffer) {
    if (stream_->ended) {
        return false;
    }
    std::size_t count = 0;
    try {
        count = stream_->decoder.read(stream_->chunk, stream_->loop);
    } catch (const ReadError& error) {
        log::error("a sound can no longer be read: {}", error.what());
    }
    // A chunk that is not full marks the end. A read error leaves count at 0 and so ends the
    // stream too, while what is already queued plays out. If the length is an exact multiple of
    // the chunk, the end shows only at the next read, which finds nothing.
    stream_->ended = count < stream_->chunk.size();
    if (count == 0) {
        return false;
    }
    alBufferData(buffer, formatOf(stream_->decoder.channels()), stream_->chunk.data(),
                 static_cast<ALsizei>(count * sizeof(std::int16_t)), stream_->decoder.rate());
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
}

void Voice::feed() {
    if (!stream_ || !stream_->started) {
        return;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Only played buffers can be taken off the queue, and each is refilled at once. After the end
    // they stay queued until the source is deleted.
    for (; processed > 0 && !stream_->ended; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queueNext(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // It ran dry before this frame came, and goes on where it stopped.
    if (state == AL_STOPPED && !stream_->ended && queued > 0) {
        alSourcePlay(source_);
    }
}

// A stream that ran dry still counts as playing until its last chunk is queued, so EventPlayer
// does not remove it during a slow frame. Without a source the clock decides, and before start the
// end time of 0 means not playing.
bool Voice::isPlaying() const {
    if (source_ == 0) {
        return sound_->mixer_->clock() < endTime_;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || (stream_ && stream_->started && !stream_->ended);
}

}  // namespace engine::audio
