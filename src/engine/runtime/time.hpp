#pragma once

#include <chrono>

#include "engine/scene/callback.hpp"

/// The clocks, in seconds. Game time is scaled and stands still at scale 0.
namespace engine::time {

/// The game time that one physics step covers.
inline constexpr float stepLength = 0.02f;

/// Game time at this frame; inside a physics step, at that step.
float now();
/// Game time since the last frame; inside a physics step, `stepLength`.
float delta();
float unscaledNow();
float unscaledDelta();
/// Game time at the latest physics step.
float stepNow();
/// How far this frame lies past the latest step, in steps: 0..1.
float stepFraction();
float sinceSceneLoad();
/// Since the start. Unlike the others it moves within a frame. On a fixed clock it follows the
/// frames, and creeps with each reading.
double real();

int frameCount();
int stepCount();

float scale();
/// Takes effect at the next frame, except that 0 also ends this frame's steps.
void setScale(float scale);

using UtcTime = std::chrono::system_clock::time_point;
/// From any thread.
UtcTime utcNow();
/// Replaces the system's clock until the runtime ends.
void setUtcSource(Callback<UtcTime()> source);

}  // namespace engine::time
