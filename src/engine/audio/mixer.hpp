#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/output.hpp"
#include "engine/audio/pcm.hpp"

namespace engine::audio {

/// The open sound device. Sounds and voices keep it alive, and one is open at a time.
///
/// With no device, voices still take their time to play, by the clock that `advance` moves.
class Mixer {
public:
    static constexpr int loopbackRate = 44100;

    /// Falls back to silence when the device cannot be opened.
    explicit Mixer(Output output);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool isSilent() const { return device_ == nullptr; }

    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended_; }

    void advance(float seconds) { clock_ += suspended_ ? 0.0f : seconds; }
    double clock() const { return clock_; }

    /// Mixes the next stretch into interleaved stereo. Only a loopback output has any.
    std::vector<float> render(float seconds);

private:
    struct Device;
    std::unique_ptr<Device> device_;
    double clock_ = 0.0;
    bool suspended_ = false;
};

/// Samples that the mixer holds, ready to play; or, for a long sound, the place in its package
/// that each playing decodes a stretch at a time.
class Sound {
public:
    Sound(std::shared_ptr<Mixer> mixer, const Pcm& pcm);
    Sound(std::shared_ptr<Mixer> mixer, PackFile::Entry file, float seconds);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    float seconds() const { return seconds_; }

private:
    friend class Voice;

    std::shared_ptr<Mixer> mixer_;
    unsigned buffer_ = 0;
    std::optional<PackFile::Entry> file_;
    float seconds_;
};

/// One playing of a sound. It stops when the voice is destroyed.
class Voice {
public:
    explicit Voice(std::shared_ptr<const Sound> sound, bool loop = false, float pitch = 1.0f);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Pan runs from -1 (left) to 1 (right), and only moves sounds of one channel.
    void setLevel(float gain, float pan = 0.0f);
    void start();
    bool isPlaying() const;
    /// Decodes what a long sound will play next. It must happen every frame or so.
    void feed();

private:
    struct Stream;

    bool queueNext(unsigned buffer);

    std::shared_ptr<const Sound> sound_;
    unsigned source_ = 0;
    double duration_;
    double endTime_ = 0.0;
    std::unique_ptr<Stream> stream_;
};

}  // namespace engine::audio
