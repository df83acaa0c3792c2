#pragma once

#include <memory>
#include <vector>

#include "characters/action.hpp"

namespace quillon {

class AbstractAction;
class KXAmount;
class KXSided;

/// Something that breaks hit by hit: it has a pose for each level of health, and fades away at 0.
class NVWCBreakable : public KXBaseCharacter2Action {
public:
    int breakeAnimGroup = 0;
    std::vector<int> animGroupsForHealths;  ///< From a health of 1 upward.
    int dieAnimGroup = 0;
    int side = 0;

    NVWCBreakable() { priority_ = 1; }

    void refreshPose();
    void handleBreake(const KXSided& attacker);

    bool doAction() override { return false; }
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<NVWCBreakable>& type);

private:
    void whenStarted() override;
    void whenTriggerEntered(engine::Collider& other) override;

    void reactToHealth(KXAmount& health, float old);
    void crack();
    void crumble();

    Ref<engine::Body> body_;
    std::shared_ptr<AbstractAction> currentAction_;
};

}  // namespace quillon
