#pragma once

#include <string>
#include <vector>

#include "engine/audio/output.hpp"
#include "engine/audio/sound_id.hpp"
#include "engine/math/vector.hpp"

/// Event-driven sound. Banks say what each event does; see docs/content/sound.md.
///
/// A sound outlives its object and ignores the time scale. Unknown events are quiet.
namespace engine::audio {

// Events

/// Answers 0 when no loaded bank knows the event, or while a hush is held. The object may be
/// inactive or unregistered.
PlayingId postEvent(Id event, const SceneObject& object);
void stopPlaying(PlayingId playing);
void stopAll(const SceneObject& object);
bool isPlaying(PlayingId playing);

/// While one is held, an event posted is dropped: it plays nothing and is not counted. Sounds that
/// already play go on, and switches, states and parameters still change. For changes that must
/// not be heard, such as a level put back as it was, out of sight.
class Hush {
public:
    Hush();
    ~Hush();
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;
};
bool isHushed();

void setSwitch(Id group, Id value, const SceneObject& object);
void setState(Id group, Id value);
void setParameter(Id parameter, float value);

// Objects. Only a registered one has a position, which the main camera hears it from.

bool registerObject(const SceneObject& object);
/// Its sounds play on, from where it last was.
void unregisterObject(const SceneObject& object);
bool isRegistered(const SceneObject& object);
void setPosition(const SceneObject& object, Vec3 position);

// Banks, and the packages that they come in. A relative path lies in the streaming assets.

enum class Result { Success, FileNotFound, InvalidFile };

inline constexpr const char* defaultBasePath = "RawAssets/Sound";

void setBasePath(const std::string& path);
/// A further folder that packages are looked for in.
Result addBasePath(const std::string& path);
Result loadPackage(const std::string& fileName);
void unloadAllPackages();

/// Loads are counted. A bank whose package has not come yet is loaded when it does.
void loadBank(const std::string& name);
/// Sounds that already play go on.
void unloadBank(const std::string& name);
bool isBankLoaded(const std::string& name);

// The device

bool isInitialised();
/// Holds every sound where it is, until `wake`.
void suspend();
void wake();
/// Brings the levels and fades up to date. It happens each frame anyway.
void renderAudio();

// For tests

/// Drops all that plays and is loaded, and mixes into another output from now on.
void useOutput(Output output);
/// The next stretch of a loopback output, as interleaved stereo.
std::vector<float> mixLoopback(float seconds);

/// How often the event was posted in this run, whether a bank knew it or not.
int postCount(Id event);
Id switchValue(Id group, const SceneObject& object);
float parameterValue(Id parameter);

}  // namespace engine::audio
