#pragma once

#include "characters/action.hpp"
#include "foundation/layers.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// A flyer that hovers over its target's head, and attacks from close by.
class NVFloatingFollowerAI : public NVWalkingCharacterAction {
public:
    /// Started in every step within range, without becoming the active action.
    Ref<NVWalkingCharacterAction> attack;
    Ref<NVWalkingCharacterAction> detector;
    int animGroup = 0;
    float attackDistance = 0.0f;

    bool doAction() override;
    bool update() override;

    static void describe(engine::TypeBuilder<NVFloatingFollowerAI>& type);
};

/// A flyer's rest: it sleeps, if it is near the ground, until it has a target.
class NVWCFloatingSleeper : public NVWalkingCharacterAction {
public:
    float sleepGravityScale = 1.0f;  ///< While it sleeps, this holds the waking scale instead.
    int sleepAnimGroup = 0;
    Ref<NVWalkingCharacterAction> targetDetector;
    engine::LayerMask groundLayerMask = layers::walkableMask;
    float maxGroundDistance = 0.8f;

    bool doAction() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCFloatingSleeper>& type);

private:
    void swapGravity();

    bool swapped_ = false;
};

/// Crawls over its web after the first body to have touched it, and then back to its nest.
class NVWCWebSpider : public NVWalkingCharacterAction, public NVISlotful {
public:
    /// All but ClearWeb carry a collider. Any other port adds to the web.
    enum class In { AddToWeb, ClearWeb, Entered, Left };

    float torque = 30.0f;
    std::vector<Ref<engine::Body>> targets;
    std::vector<Ref<engine::Collider>> webColliders;

    bool doAction() override { return !targets.empty(); }
    bool update() override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWCWebSpider>& type);

private:
    void whenStarted() override;
    /// False once it is there.
    bool crawlTo(Vec2 point) const;

    Vec2 nestPos_;
};

}  // namespace quillon
