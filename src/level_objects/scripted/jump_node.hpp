#pragma once

#include <vector>

#include "foundation/actions/timed_callbacks.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Throws a body, or else a transform, to a point in a set time.
class NVMapJump : public KXModifierPos {
public:
    enum class In { SetTransform, JumpTo, PutAt, StopAll, SetJumpTime, SetBody };
    enum class Out { Landed };

    Ref<engine::Transform> trTarget;
    Ref<engine::Body> rbTarget;
    float jumpTime = 1;
    bool keepInstancesOffJumps = false;  ///< `StopAll` needs it.
    float gravityScale = 1;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    bool rbMode() const { return rbTarget != nullptr; }

    static void describe(engine::TypeBuilder<NVMapJump>& type);

private:
    void jumpTo(Vec3 point);
    NVActionManager::Handle throwBody(Vec3 point, Vec3 gravity);
    NVActionManager::Handle throwTransform(Vec3 point, Vec3 gravity);

    std::vector<NVActionManager::Handle> jumps_;
    Ref<KXMap> map_;
};

/// Puts the hero where the node is.
class KXMapMoveCharacter : public KXModifierObj {
public:
    enum class In { Move };

    Value handleInput(int port, const Value& payload) override;
    std::string IconGizmoName() const override { return "move_character"; }
};

}  // namespace quillon
