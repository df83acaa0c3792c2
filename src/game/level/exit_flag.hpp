#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class TBAnimationController;
class Trigger2DEnterExitNotifier;

/// The flag that finishes the level when the hero first touches it.
class KXMapExit : public KXMapModifier {
public:
    Callback<void(engine::Collider&)> characterArrived;
    Ref<TBAnimationController> animController;
    Ref<Trigger2DEnterExitNotifier> trigger;

    /// Moves it to the level's exit point.
    void init(KXMap& map) override;

    static void describe(engine::TypeBuilder<KXMapExit>& type);

private:
    void touched(engine::Collider& other);

    bool trigged_ = false;
};

}  // namespace quillon
