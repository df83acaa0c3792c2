#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVRopeEngine;
class TBAnimationController;

/// A creature that dangles a rope, reels in whoever grabs it, and eats the hero at the top.
class KXTrapRopeBody : public engine::Component {
public:
    enum Group { waitGroup, pullGroup, eatGroup };

    Ref<TBAnimationController> animController;
    int ropeIndex = 0;  ///< A rope preset.
    Vec2 ropePosition;
    bool cathed = false;
    Ref<NVRopeEngine> winch;

    /// Without `ropeParent`, the rope goes beside the body.
    void constructRope(float height, engine::Body* winchBody, engine::Transform* ropeParent);

    static void describe(engine::TypeBuilder<KXTrapRopeBody>& type);

private:
    void eachFrame() override;
    void whenTriggerEntered(engine::Collider& other) override;
};

/// Places a rope trap.
class KXTrapRope : public KXModifierPos, public KXSpawnerInterface {
public:
    int resIndex = 0;
    Ref<KXTrapRopeBody> bodyRes;
    float height = 6.0f;

    void init(KXMap& map) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXTrapRope>& type);
};

}  // namespace quillon
