/*
 * Keeps a rope straight by driving the motor of each joint against its bend. whenStarted() takes
 * away the pieces' weight and collects the joints, and eachFrame() then sets speed and force from
 * each joint's present angle.
 */
#include "physics/ropes/stiff_rope.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/maths/mathf2.hpp"
#include "physics/ropes/rope.hpp"

namespace quillon {

namespace {

constexpr float firstEffort = 0.3f;

}  // namespace

void KXRopeIK::whenStarted() {
    rope->wake();  // It is weightless for good, and its joints straighten it.
    for (const NVRope::Piece& piece : rope->pieces) {
        piece.rb->setGravityScale(0.0f);
        // The first piece has no piece before it to be joined to. The test compares addresses, so
        // the loop must go by reference.
        if (&piece != &rope->pieces.front()) {
            joints_.push_back(piece.tr->component<engine::HingeJoint>());
            joints_.back()->setMotorEnabled(true);
            joints_.back()->setMaxMotorForce(motorForce * firstEffort);
        }
    }
}

void KXRopeIK::eachFrame() {
    if (!rope->Skin()->isVisible()) {
        return;
    }
    for (const Ref<engine::HingeJoint>& joint : joints_) {
        const float bend = Mathf2::normalizeDegree(joint->angle());
        // The effort grows with the bend up to 1: at 90 degrees of 180 it is 0.5, giving a speed
        // of 75 and a force of 500 by default.
        const float effort = std::min(1.0f, std::abs(bend) / maxSpeedAngle);
        joint->setMotorSpeed(-engine::sign(bend) * effort * motorSpeed);
        joint->setMaxMotorForce(effort * motorForce);
    }
}

void KXRopeIK::describe(engine::TypeBuilder<KXRopeIK>& type) {
    type.field("rope", &KXRopeIK::rope)
        .field("motorForce", &KXRopeIK::motorForce)
        .field("motorSpeed", &KXRopeIK::motorSpeed)
        .field("maxSpeedAngle", &KXRopeIK::maxSpeedAngle);
}
ENGINE_REGISTER(KXRopeIK);

}  // namespace quillon
