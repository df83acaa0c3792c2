#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Under touch controls, stops the hero at a ledge that he is about to walk off.
class KXCharacter2CliffHandler : public KXBaseCharacter2Action {
public:
    int priorityAfterActivated = 0;
    int cliffAnimGroup = 0;

    /// When there is one on that side, he also turns to it and brakes.
    bool isCliff(float xOffset);
    bool notHitsGround(Vec2 point, float xOffset) const;

    bool doAction() override { return false; }
    bool update() override;
    int priority() const override { return _active() ? priorityAfterActivated : priority_; }

    static void describe(engine::TypeBuilder<KXCharacter2CliffHandler>& type);

private:
    void eachPhysicsStep() override;

    /// Now, or until a moment ago.
    bool _active() const;

    float lastActiveTime_ = -engine::infinity;
};

}  // namespace quillon
