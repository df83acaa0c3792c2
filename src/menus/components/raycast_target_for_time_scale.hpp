#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Lets graphics take pointers only while the game runs, so that on-screen controls rest in a
/// pause.
class KXControlRaycastTargetForTimeScale : public engine::Component {
public:
    std::vector<Ref<engine::ui::Graphic>> graphics;
    float minTimeScaleForEnabled = 0.9f;

    bool trueState() const { return engine::time::scale() > minTimeScaleForEnabled; }

    static void describe(engine::TypeBuilder<KXControlRaycastTargetForTimeScale>& type);

private:
    void whenEnabled() override;
    void eachFrame() override;

    bool lastState_ = false;
};

}  // namespace quillon
