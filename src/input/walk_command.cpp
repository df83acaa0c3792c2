/*
 * Builds walk commands and turns their stored position back into world space. A `target` on a body
 * is stored in that body's space, so `realPos` follows the body as it moves.
 */
#include "input/walk_command.hpp"

#include "engine/physics/body.hpp"

namespace quillon {

WalkArgs WalkArgs::construct(Vec2 pos, bool forceWalk, walkType type, engine::Body* rb,
                             const Ref<NVRope>& rope) {
    WalkArgs command;
    command.forceWalk = forceWalk;
    // Must come before `onBody` is worked out, which reads the transform set here.
    command.setRb(rb);
    command.rope = rope;
    command.type = type;
    const bool onBody = type == walkType::target && command.tr_;
    command.pos = onBody ? Vec2(command.tr_->inverseTransformPoint(engine::toVec3(pos))) : pos;
    command.time = engine::time::now();
    return command;
}

void WalkArgs::setRb(engine::Body* body) {
    rb_ = body;
    if (body) {
        tr_ = body->transform();
    }
}

Vec2 WalkArgs::realPos() const {
    if (type == walkType::target && tr_) {
        return tr_->transformPoint(engine::toVec3(pos));
    }
    // A rope command with a body reports the body's centre of mass instead of `pos`.
    return type == walkType::rope && rb_ ? rb_->worldCenterOfMass() : pos;
}

}  // namespace quillon
