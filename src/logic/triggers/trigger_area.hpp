#pragma once

#include <cstdint>

#include "foundation/layers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// An area that reports what enters and leaves it. It is on while the node is enabled, and it
/// ignores `rot`.
class KXMapTrigger : public KXPolygonModifier {
public:
    enum class In { Enable, Disable, SetParent };
    enum class Out { BodyEntered, BodyLeft, ColliderEntered };

    enum class Mode : std::uint8_t {
        Standart,
        OneTime,         ///< Switches itself off after one report.
        CumulativeExit,  ///< Follows only the first body that entered.
    };
    enum class TriggerType { Trigger, Collider, IgnoreTriggers };

    int layer = layers::triggers;
    Mode mode = Mode::Standart;
    TriggerType triggerType = TriggerType::Trigger;
    bool hasRigidbody = false;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    /// None before `init`.
    Ref<engine::PolygonCollider> trigger() const { return pc_; }
    bool isCollider() const { return triggerType == TriggerType::Collider; }
    void setNotifierEnabled(bool enabled);
    void handleTriggerAction(engine::Collider* other, bool entered);
    std::string IconGizmoName() const override { return "Trigger_ico"; }

    static void describe(engine::TypeBuilder<KXMapTrigger>& type);

private:
    void whenEnabled() override { setNotifierEnabled(true); }
    void whenDisabled() override { setNotifierEnabled(false); }

    virtual bool initTriggerListeners() const { return true; }
    void addNotifier();

    Ref<engine::PolygonCollider> pc_;
};

/// An area that hurts. Its output 0 carries the body of each victim.
class KXMapTriggerDeadly : public KXMapTrigger {
public:
    int side = 0;
    float damage = 1;

    void init(KXMap& map) override;
    /// What an editor gives a new one: without the damage layer it hurts nobody.
    void Reset() { layer = layers::damage; }
    std::string IconGizmoName() const override { return "Trigger_ico_deadly"; }

    static void describe(engine::TypeBuilder<KXMapTriggerDeadly>& type);

private:
    bool initTriggerListeners() const override { return false; }
};

}  // namespace quillon
