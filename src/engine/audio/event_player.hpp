#pragma once

#include <list>
#include <random>

#include "engine/audio/bank_library.hpp"

namespace engine::audio {

/// How loud, and from which side, the main camera hears a place.
struct Hearing {
    static Hearing of(Vec3 position);

    float gain = 1.0f;
    float pan = 0.0f;
};

/// Carries out the actions of events, and looks after the sounds that they start.
class EventPlayer {
public:
    /// What is known of an object that sounds are posted on.
    struct Emitter {
        bool registered = false;
        std::optional<Vec3> position;
        std::map<Id, Id> switches;
    };

    explicit EventPlayer(BankLibrary& banks) : banks_(banks) {}

    PlayingId post(Id event, int emitter);
    void stop(PlayingId id);
    void stopAllOn(int emitter);
    bool isPlaying(PlayingId id) const;

    /// Moves the fades on, follows the objects and drops what has ended.
    void update(float seconds);

    /// The object's own switch, or else the state of that name.
    Id selected(Id group, int emitter) const;

    std::map<int, Emitter> emitters;  ///< By the object's instance id.
    std::map<Id, Id> states;
    std::map<Id, float> parameters;

private:
    struct Playing {
        PlayingId id = 0;
        int emitter = 0;
        std::string soundName;
        PlayAction action;
        std::unique_ptr<Voice> voice;
        std::optional<Vec3> position;
        float fade = 1.0f;
        float fadeRate = 0.0f;  ///< Per second; negative once it is stopping.

        bool isStopping() const { return fadeRate < 0.0f; }
        void fadeOut(float seconds);
    };

    /// A group's volume, on its way to what the last duck action asked.
    struct Duck {
        float volume = 1.0f;
        float target = 1.0f;
    };

    void perform(const PlayAction& action, PlayingId id, int emitter);
    void perform(const StopAction& action, PlayingId id, int emitter);
    void perform(const DuckAction& action, PlayingId id, int emitter);

    const std::string* pickSound(const PlayAction& action, int emitter);
    /// Fades out the rest of a solo group, and answers the sound itself if it plays already.
    Playing* clearGroupFor(const PlayAction& action, const std::string& soundName);
    void makeRoomFor(const std::string& soundName);
    void applyLevel(Playing& playing);

    BankLibrary& banks_;
    std::list<Playing> playing_;
    std::map<Id, Duck> ducks_;
    PlayingId lastId_ = 0;
    /// Its own, so that what is heard never changes how the game goes.
    std::minstd_rand random_;
};

}  // namespace engine::audio
