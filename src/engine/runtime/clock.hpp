#pragma once

#include <chrono>
#include <mutex>

#include "engine/runtime/time.hpp"

namespace engine {

/// The state behind engine::time, in doubles so that hours of play lose nothing.
struct Clock {
    /// Forgives the rounding of a sum of frame times.
    static bool hasReached(double time, double due) { return time >= due - 1e-6; }

    void beginFrame(double seconds);
    /// Moves on to the next physics step, if one is due in this frame.
    bool beginStep();

    double now = 0.0;
    double delta = 0.0;
    double unscaledNow = 0.0;
    double unscaledDelta = 0.0;
    double stepNow = 0.0;
    double sceneLoadTime = 0.0;
    float scale = 1.0f;
    int frameCount = 0;
    int stepCount = 0;
    bool inStep = false;

    bool fixed = false;
    std::atomic<double> fixedReal = 0.0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::mutex utcMutex;
    Callback<time::UtcTime()> utcSource;
};

}  // namespace engine
