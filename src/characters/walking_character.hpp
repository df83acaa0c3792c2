#pragma once

#include <vector>

#include "characters/action.hpp"
#include "characters/controller.hpp"
#include "foundation/amount.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Anything that walks: the hero, an enemy, a mount. Each physics step it runs its active action,
/// or else walks toward its target and asks its actions, in order, whether one wants to take over.
class NVWalkingGameCharacter : public engine::Component, public NVISlotful {
public:
    enum class Event { Died, TargetDetected };

    Ref<TBCharacterControllerBase> controller;
    Ref<NVWalkingGameCharacter> target;  ///< Set by `lockToEnemy`.
    KXAmount health;
    float walkSpeed = 0.0f;
    int idleAnimGroupForTarget = anim_groups::none;
    int turningPriority = -1;  ///< A running turn blocks priorities up to this.
    float height = 0.0f;       ///< Before scaling.
    /// It walks toward a target that is farther off than this; never when negative.
    float minWalkDistance = 0.0f;
    int side = 0;
    engine::Event<NVWalkingGameCharacter&, Event> onEvent;
    std::vector<Ref<NVWalkingCharacterAction>> actions;

    static Ref<NVWalkingGameCharacter> getCharacterFromCollider(const engine::Collider* collider);

    const Ref<NVWalkingCharacterAction>& activeAction() const { return activeAction_; }
    bool availableForActions() const { return !activeAction_; }
    float currentStateStartTime() const { return lastStateTime_; }
    bool canBeInterruptedByPriority(int priority) const;
    bool interruptByPriority(int priority);
    /// Whatever the priorities. Forcing the active action restarts it.
    void forcedSetCurrentAction(NVWalkingCharacterAction& action);
    bool forcedSetCurrentActionByPriority(NVWalkingCharacterAction& action);
    void interrupCurrentAction();
    void stopWalk();

    const Ref<NVWalkingGameCharacter>& Target() const { return target; }
    Vec2 targetRelativePos() const;
    void lockToEnemy(NVWalkingGameCharacter* enemy);
    void releaseEnemy();

    bool facingRight() const;
    /// Faces along `velx`, unless that is next to nothing. Answers whether it turned.
    bool look(float velx, const Callback<>& beforeFlip = nullptr);
    /// Answers the new x scale.
    float flip();

    NVAnimationController& animController() const;
    engine::Transform& tr() const;
    Vec3 center() const;
    void setCenter(Vec3 point);
    Vec3 top() const;
    Vec3 bottom() const;
    /// The width is negative while it faces left.
    Vec2 size() const;
    Vec2 physicalCenter() const;

    bool dead() const;
    void destroySelf();
    void fireEvent(Event event);

    /// Port 1 sets the walking speed and 2 interrupts by priority. Any other faces along the
    /// payload, or turns round at 0.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWalkingGameCharacter>& type);

protected:
    void whenCreated() override;
    void eachPhysicsStep() override;

private:
    void setActiveAction(NVWalkingCharacterAction* action);
    void cancelActiveAction();
    void faceTarget();
    void walkTowardTarget();

    float lastStateTime_ = 0.0f;
    Ref<NVWalkingCharacterAction> activeAction_;
};

}  // namespace quillon
