#pragma once

#include "animation/controllers/clip_events.hpp"

namespace quillon {

class NVFullEffectCash;
class NVSData;

/// Posts sound events on its object.
class AKTBSound : public TBEventsBase {
private:
    void play(EventId id) override;
    void stop() override;
    void whenDestroyed() override;

    std::uint32_t playingId_ = 0;
};

/// Raises authored actions, by their place in `actions`.
class TBAnimActions : public TBEventsBase {
public:
    std::vector<AuthoredEvent<>> actions;

    static void describe(engine::TypeBuilder<TBAnimActions>& type);

private:
    void play(EventId id) override { actions.at(id.value)(); }
    void stop() override {}
};

/// Plays pooled effects at its object, facing the way that `directionTr` faces.
class TBAnimationEffect : public TBEventsBase {
public:
    Ref<NVFullEffectCash> effectCash;
    Ref<engine::Transform> directionTr;
    bool useDirectionAsParent = false;

    void play(EventId index) override;
    static void describe(engine::TypeBuilder<TBAnimationEffect>& type);

private:
    void stop() override {}
    void whenCreated() override;
};

/// Plays the entries of a sound list on an audio source.
class ToonBoomSound : public TBEventsBase {
public:
    Ref<engine::AudioSource> audioSource;
    Ref<NVSData> soundData;

    static void describe(engine::TypeBuilder<ToonBoomSound>& type);

private:
    void play(EventId id) override;
    void stop() override;
};

class TBSSound : public ToonBoomSound {};

}  // namespace quillon
