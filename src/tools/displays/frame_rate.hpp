#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Shows the frame rate and, below it, the rate of the slowest frame.
class FPSDisplayer : public engine::Component {
public:
    int frameRate = 0;
    int minRate = 0;

private:
    void whenStarted() override;
    void eachFrame() override;
    void drawGui() override;

    float time_ = 0.0f;
    int frame_ = 0;
    double prevRealTime_ = 0.0;
    float maxInterval_ = 0.0f;
};

/// Shows the frame rate in texts of a canvas.
class FPSDisplayerOrvexUI : public engine::Component {
public:
    float refreshPeriod = 0.5f;  ///< Seconds of real time.
    std::vector<Ref<engine::ui::Text>> texts;
    bool advanced = false;  ///< Also shows the lowest rate so far, which a click forgets.
    Ref<engine::ui::Canvas> raycaster;  ///< Takes the pointer only when `advanced`.

    void setText(const std::string& text);

    static void describe(engine::TypeBuilder<FPSDisplayerOrvexUI>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    double time_ = 0.0;
    int frame_ = 0;
    float fps_ = 0.0f;
    float min_ = engine::infinity;
};

/// Asks for a frame rate.
class TargetFPS : public engine::Component {
public:
    int target = 60;

    void openScene(const std::string& name);

    static void describe(engine::TypeBuilder<TargetFPS>& type);

private:
    void whenCreated() override;
};

}  // namespace quillon
