#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class TBCharacterControllerBase;

/// Places a figure without a brain, and walks it on command: for a time, or within a range.
class KXWalkingCharacter : public WithDepth<KXModifierPos>, public KXSpawnerInterface {
public:
    enum Mode : int { WalkTimed = 1, DisablePhysics = 2, StartReversed = 4 };
    enum class In { WalkRight, WalkLeft, Stop, SetParent, SetActive };
    /// The ports from this one on choose animation groups 0, 1, 2 and so on.
    static constexpr int STATIC_SLOT_COUNT = 5;

    Ref<TBCharacterControllerBase> characterRes;
    Ref<TBCharacterControllerBase> body;
    Color color = Color::neutral();
    float walkTime = 4.0f;  ///< Seconds with WalkTimed, and otherwise the width of its range.
    float walkSpeed = 3.0f;
    Mode mode = {};
    int idleAnimIndex = 0;
    float scale = 1.0f;

    float walkRadius() const { return walkTime; }
    void setWalkRadius(float width) { walkTime = width; }
    bool hasMode(Mode flag) const { return (mode & flag) != 0; }

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXWalkingCharacter>& type);

private:
    void whenCreated() override { setEnabled(false); }
    void eachPhysicsStep() override;
    void dress(TBCharacterControllerBase& figure) const;
    void walk(float direction);
    void stop();
    bool hasLeftRange() const;

    int nextAnimSlotIndex_ = -1;  ///< The group that the next step applies.
    float time_ = 0.0f;           ///< Left of the walk.
    Ref<engine::Transform> parent_;
};

}  // namespace quillon
