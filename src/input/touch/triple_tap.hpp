#pragma once

#include <vector>

#include "input/touch/button.hpp"

namespace quillon {

/// Reports three quick taps on one spot, anywhere on the screen, as the third comes down.
class KXTripleTapTracker : public Button4 {
public:
    static constexpr int TOUCH_COUNT = 3;
    static constexpr float INCH_TO_CM = 2.54f;

    AuthoredEvent<> onTripleTap;
    float tripleTapMaxTime = 1.0f;
    float maxTouchRadiusCm = 1.0f;
    float defaultDPI = 96.0f;

    /// In pixels.
    float radius() const { return selectedDpcm_ * maxTouchRadiusCm; }

    bool cursorDown(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<KXTripleTapTracker>& type);

private:
    struct touch {
        int id = 0;
        Vec2 pos;
        float pressTime = 0.0f;
        float releaseTime = engine::infinity;

        bool held() const { return releaseTime == engine::infinity; }
    };

    void whenCreated() override;

    bool isTripleTap() const;

    std::vector<touch> touches_;
    float selectedDpcm_ = 0.0f;
};

}  // namespace quillon
