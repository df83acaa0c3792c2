#pragma once

#include <array>

namespace quillon {

/// Who holds which layer of the time scale.
enum class KXTimeLevel {
    Menu,
    ControllerPositioning,
    Tutorial,
    Game,
    WeaponTakeMenu,
    LoadingScreen,
    DQBenchmark,
    Popup
};

/// The one arbiter of the time scale: the smallest value among the layers of the highest priority.
class TimeScaleManager {
public:
    static constexpr int TIME_SCALE_LEVEL_COUNT = 12;
    static constexpr float MAX_TIME_SCALE = 99;  ///< What a layer holds when it sets no limit.

    TimeScaleManager();

    static TimeScaleManager& Shared();
    static void SetTimeScale(KXTimeLevel level, float scale, int priority = 0);
    static void printAllScales();

    void setTimeScale(KXTimeLevel level, float scale, int priority = 0);
    float minScale();
    /// Goes round the layers.
    static void setDirectScale(float scale);

private:
    struct timeScaleLevel {
        float value = MAX_TIME_SCALE;
        int priority = 0;
    };

    std::array<timeScaleLevel, TIME_SCALE_LEVEL_COUNT> timeScales_;
    int topPriority_ = 0;
};

}  // namespace quillon
