#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVRope;

enum class walkType {
    rope,         ///< Climb to a piece of a rope.
    air,          ///< Walk toward a point in the air.
    direction,    ///< The position is an input, from -1 to 1 on each axis.
    target,       ///< Walk to a point, which may lie on a moving body.
    downgesture,  ///< Drop through thin ground, let go of a rope, or attack downward.
    doubleTap,
    attack,
    jump,      ///< The position is the direction of the jump.
    downJump,  ///< A down gesture that never attacks.
};

enum class InputResult { CantBeUsed, CanBeUsedButNotHandled, Handled };

/// One command from a control scheme or a script to the hero.
struct WalkArgs {
    Vec2 pos;  ///< As stored: local to the body for a `target` on one. See `realPos`.
    bool forceWalk = false;
    walkType type = walkType::rope;
    Ref<NVRope> rope;
    int ropePieceIndex = 0;
    float time = 0.0f;  ///< When `construct` made it.

    static WalkArgs construct(Vec2 pos, bool forceWalk, walkType type, engine::Body* rb = nullptr,
                              const Ref<NVRope>& rope = nullptr);

    const Ref<engine::Transform>& tr() const { return tr_; }
    const Ref<engine::Body>& rb() const { return rb_; }
    void setRb(engine::Body* body);

    /// In world space.
    Vec2 realPos() const;
    float x() const { return realPos().x; }
    float y() const { return realPos().y; }

private:
    Ref<engine::Transform> tr_;
    Ref<engine::Body> rb_;
};

}  // namespace quillon
