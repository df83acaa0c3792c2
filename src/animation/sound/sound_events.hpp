#pragma once

#include "engine/audio/sound_id.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class NVJumpAction;

/// Posts an event when it is enabled, and may end the sound when it is disabled.
class AKBasicEvent : public engine::Component {
public:
    enum class StopMode : std::uint8_t { StopPlayingEvent, UseStopEvent, DoNothing };

    engine::audio::Id playEvent;
    engine::audio::Id stopEvent;
    StopMode stopMode = StopMode::StopPlayingEvent;

    engine::audio::PlayingId PlayEvent();
    void playOnCollisionEnter(const engine::Collision& collision, bool enter);

    static void describe(engine::TypeBuilder<AKBasicEvent>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;

    engine::audio::PlayingId playing_ = 0;
};

/// Posts an event when its body hits something hard enough.
class AKCollisionSound : public engine::Component {
public:
    engine::audio::Id soundId;
    float minRelativeVelocity = 0.0f;

    static void describe(engine::TypeBuilder<AKCollisionSound>& type);

private:
    void whenCollisionEntered(const engine::Collision& collision) override;
};

/// Posts the event whose index it is given.
class AKSimpleEventList : public engine::Component, public NVISlotful {
public:
    std::vector<engine::audio::Id> events;

    /// On any port, the payload is the index.
    Value handleInput(int port, const Value& payload) override;
    void playEventAtIndex(int index);

    static void describe(engine::TypeBuilder<AKSimpleEventList>& type);
};

/// Posts events when a character jumps and lands.
class NVAkJumpAction : public engine::Component {
public:
    Ref<NVJumpAction> jumpAction;
    Ref<engine::SceneObject> soundObject;  ///< By default its own.
    engine::audio::Id jumpEvent;
    engine::audio::Id landEvent;
    bool hasLandEvent = false;

    static void describe(engine::TypeBuilder<NVAkJumpAction>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
