#pragma once

#include "engine/audio/sound_id.hpp"
#include "level_objects/effects/effect_part.hpp"

namespace quillon {

/// A sound: at once, after a delay, or while a renderer is in view.
class NVFEAkEvent : public NVFEComponent {
public:
    enum class StopBehaviour { None, StopEvent, StopPlaying };

    engine::audio::Id eventId;
    engine::audio::Id stopEventId;
    StopBehaviour hasStopEvent = StopBehaviour::None;
    Ref<engine::Renderer> playIfVisible;
    float delay = 0.0f;

    void Play() override;
    void Stop() override;

    static void describe(engine::TypeBuilder<NVFEAkEvent>& type);

private:
    void setUp() override { setEnabled(false); }
    void eachFrame() override;

    bool isDelayed() const;
    void setPlaying(bool playing);

    float startTime_ = 0.0f;
    bool playing_ = false;
    engine::audio::PlayingId playingId_ = 0;
};

}  // namespace quillon
