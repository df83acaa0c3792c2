#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Shows a character being carried by the river that it stands on.
class NVWCRiverSlider : public RequestedAction {
public:
    int riverLayer = 0;
    int animGroup = 0;
    int jumpAnimIndex = -1;           ///< The clip of the hero's jump out of the water.
    Ref<engine::Collider> groundCol;  ///< Optional; off during the slide.
    Callback<void(bool)> onActivate;

    /// The feet are on a river.
    bool checkCondition() const;

    bool doAction() override { return startIf(checkCondition()); }
    void doActionForced() override;
    bool update() override;
    void cancel() override { setSliding(false); }

    static void describe(engine::TypeBuilder<NVWCRiverSlider>& type);

private:
    void eachPhysicsStep() override;

    void setSliding(bool sliding);
};

}  // namespace quillon
