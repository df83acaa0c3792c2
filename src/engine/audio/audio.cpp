/*
 * Gives the rest of the engine free functions for sound and passes them on to one shared
 * SoundSystem. AudioModule owns that system, is made when first asked for, and moves the mixer and
 * the event player on at the end of each frame. Events, switches and positions go to the player
 * under the object's instance id, while banks and packages go to the bank library.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/sound_system.hpp"
#include "engine/core.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::audio {

namespace {

struct AudioModule : Object {
    AudioModule() {
        // Only a run with a window opens the sound device; other runs start with the silent
        // output.
        system.emplace(launchOptions().display == Display::Window ? Output::Device
                                                                  : Output::Silent);
        onPhase(Phase::FrameEnd, bind(&AudioModule::update));
    }

    void update() {
        // Mixer and player stand still together, so fades and timed events do not run ahead of
        // sounds that are held. Both use unscaled time, which keeps sound going when game time is
        // slowed or stopped.
        if (!system->mixer->isSuspended()) {
            system->mixer->advance(time::unscaledDelta());
            system->player.update(time::unscaledDelta());
        }
    }

    std::optional<SoundSystem> system;
    int hushes = 0;  ///< Kept when a test changes the output.
};

BankLibrary& banks() {
    return SoundSystem::current().banks;
}

EventPlayer& player() {
    return SoundSystem::current().player;
}

}  // namespace

SoundSystem& SoundSystem::current() {
    return *shared<AudioModule>().system;
}

// Null gives an empty id, a number is taken as the id itself, and anything else is read as a name.
void Id::readFrom(const Node& node, Reader&) {
    *this = node.isNull() ? Id() : node.isNumber() ? Id(node.integer()) : Id(node.text());
}

PlayingId postEvent(Id event, const SceneObject& object) {
    // Tested before the count goes up, so a hushed event leaves no trace in postCount().
    if (isHushed()) {
        return 0;
    }
    ++SoundSystem::current().postCounts[event];
    return player().post(event, object.instanceId());
}

Hush::Hush() {
    // A count and not a flag, so hushes may overlap: with two held, events are heard again only
    // after both are gone.
    ++shared<AudioModule>().hushes;
}

Hush::~Hush() {
    --shared<AudioModule>().hushes;
}

bool isHushed() {
    return shared<AudioModule>().hushes > 0;
}

void stopPlaying(PlayingId playing) {
    player().stop(playing);
}

void stopAll(const SceneObject& object) {
    player().stopAllOn(object.instanceId());
}

bool isPlaying(PlayingId playing) {
    return player().isPlaying(playing);
}

void setSwitch(Id group, Id value, const SceneObject& object) {
    // Adds an emitter when the object has none, so a switch can be set before the object is
    // registered. That is why isRegistered() looks at the flag as well as for an entry.
    player().emitters[object.instanceId()].switches[group] = value;
}

void setState(Id group, Id value) {
    player().states[group] = value;
}

void setParameter(Id parameter, float value) {
    player().parameters[parameter] = value;
}

bool registerObject(const SceneObject& object) {
    return player().emitters[object.instanceId()].registered = true;
}

void unregisterObject(const SceneObject& object) {
    // The switches set on the object are forgotten along with its registration.
    player().emitters.erase(object.instanceId());
}

bool isRegistered(const SceneObject& object) {
    const auto emitter = player().emitters.find(object.instanceId());
    return emitter != player().emitters.end() && emitter->second.registered;
}

void setPosition(const SceneObject& object, Vec3 position) {
    // Without this test, the lookup below would add an emitter for an unregistered object.
    if (isRegistered(object)) {
        player().emitters[object.instanceId()].position = position;
    }
}

void setBasePath(const std::string& path) {
    banks().setBasePath(path);
}

Result addBasePath(const std::string& path) {
    return banks().addBasePath(path);
}

Result loadPackage(const std::string& fileName) {
    return banks().loadPackage(fileName);
}

void unloadAllPackages() {
    banks().unloadAllPackages();
}

void loadBank(const std::string& name) {
    banks().loadBank(name);
}

void unloadBank(const std::string& name) {
    banks().unloadBank(name);
}

bool isBankLoaded(const std::string& name) {
    return banks().isBankLoaded(name);
}

bool isInitialised() {
    // Looks without making the module, so that asking does not open an output.
    return sharedIfMade<AudioModule>() != nullptr;
}

void suspend() {
    SoundSystem::current().mixer->setSuspended(true);
}

void wake() {
    SoundSystem::current().mixer->setSuspended(false);
}

void renderAudio() {
    // A step of no time applies changed values without moving anything on.
    player().update(0.0f);
}

void useOutput(Output output) {
    // The old system is destroyed before the new one is built, and its post counts, states and
    // parameters go with it. The hushes lie outside it and stay.
    shared<AudioModule>().system.emplace(output);
}

std::vector<float> mixLoopback(float seconds) {
    return SoundSystem::current().mixer->render(seconds);
}

int postCount(Id event) {
    return SoundSystem::current().postCounts[event];
}

Id switchValue(Id group, const SceneObject& object) {
    return player().selected(group, object.instanceId());
}

float parameterValue(Id parameter) {
    // A parameter that was never set reads as 0, and asking does not add it.
    return player().parameters.contains(parameter) ? player().parameters.at(parameter) : 0.0f;
}

}  // namespace engine::audio
