#pragma once

#include "engine/audio/event_player.hpp"

namespace engine::audio {

/// All that sound is made of in one run. The device opens when this is first asked for.
struct SoundSystem {
    explicit SoundSystem(Output output) : mixer(std::make_shared<Mixer>(output)) {}

    static SoundSystem& current();

    std::shared_ptr<Mixer> mixer;
    BankLibrary banks{mixer};
    EventPlayer player{banks};
    std::map<Id, int> postCounts;
};

}  // namespace engine::audio
