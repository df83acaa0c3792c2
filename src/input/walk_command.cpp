#include "input/walk_command.hpp"

#include "engine/physics/body.hpp"

namespace quillon {

WalkArgs WalkArgs::construct(Vec2 pos, bool forceWalk, walkType type, engine::Body* rb,
                             const Ref<NVRope>& rope) {
    WalkArgs command;
    command.forceWalk = forceWalk;
    command.setRb(rb);
    command.rope = rope;
    command.type = type;
    const bool onBody = type == walkType::target && command._tr;
    command.pos = onBody ? Vec2(command._tr->inverseTransformPoint(engine::toVec3(pos))) : pos;
    command.time = engine::time::now();
    return command;
}

void WalkArgs::setRb(engine::Body* body) {
    _rb = body;
    if (body) {
        _tr = body->transform();
    }
}

Vec2 WalkArgs::realPos() const {
    if (type == walkType::target && _tr) {
        return _tr->transformPoint(engine::toVec3(pos));
    }
    return type == walkType::rope && _rb ? _rb->worldCenterOfMass() : pos;
}

}  // namespace quillon
