#pragma once

#include <vector>

#include "characters/action.hpp"
#include "characters/mounts/mountable.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class KXAmount;
class KXSided;
class NVWalkAction;
class NVWalkingCharacterDamagable;
class TBAnimationAnimSync;

/// Lets a walking character be ridden. The component is enabled while a rider is on; the action is
/// active only while he climbs up.
class NVWCMount : public RequestedAction, public INVMountable, public NVISlotful {
public:
    enum MoveFlags : int { UseControllerWalk = 1, UseInputX = 2, UseInputY = 4, SynchHealth = 8 };

    MoveFlags moveFlags = UseControllerWalk;
    int mountAnimGroup = -1;
    Ref<TBAnimationAnimSync> animSync;
    Ref<NVWalkingCharacterDamagable> damagable;  ///< Its object takes the rider's layer.
    Ref<NVWCRider> rider;
    Ref<NVWalkAction> walkAction;
    std::vector<Ref<Norvak::IActionHandler>> actionHandlers;  ///< By BoolInput.
    Vec2 input;

    bool hasFlag(int flag) const { return (moveFlags & flag) != 0; }
    void setFlag(int flag, bool set);
    void setRelativeRiderPos(Vec3 seat) { relativeRiderPos_ = seat; }

    // To be wired to damage and contact events.
    void throwRider(engine::Collider* collider, KXSided* attacker);
    void killRider(engine::Collider* collider, KXSided* attacker);
    void throwRiderOnContact(const engine::Collision& collision, bool enter);
    void killRiderOnContact(const engine::Collision& collision, bool enter);

    engine::Body& rb() const override;
    engine::Transform& tr() const override;
    Vec3 relativeRiderPos() const override { return relativeRiderPos_; }
    Vec3 relativeRiderDismountPos() const override { return relativeRiderDismountPos_; }
    bool mount(NVWCRider& newRider, CancelHandler handler) override;
    void dismount() override;
    void setAnalogInput(int index, float value) override;
    bool setBoolInput(int index) override;
    bool hasAnalogInput(int /*index*/) const override { return false; }

    bool update() override;
    /// Any port sets `mountAnimGroup`.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWCMount>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void eachPhysicsStep() override;

    engine::SceneObject& hurtBox() const;
    void copyHealthToRider();

    CancelHandler onCancel_;
    Vec3 relativeRiderPos_;
    Vec3 relativeRiderDismountPos_;
    /// The end of the climb, or else the last time that someone got on or off.
    float mountTime_ = -engine::infinity;
    int oldLayer_ = 0;
};

/// A mount that reshapes its rider's input with a curve for each axis.
class NVWCAlterableMount : public NVWCMount {
public:
    std::vector<engine::Curve> analogInputModifiers;

    NVWCAlterableMount() { ensureModifiers(); }

    /// Leaves exactly two curves, filling up with straight ones.
    void ensureModifiers();
    void setAnalogInput(int index, float value) override;

    static void describe(engine::TypeBuilder<NVWCAlterableMount>& type);
};

}  // namespace quillon
