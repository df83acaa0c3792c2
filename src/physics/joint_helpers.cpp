/*
 * Puts jointed objects back in place: one component moves the object of each listed joint onto its
 * connected anchor and stops it, the other records a local placement at start and writes it back
 * on `EarlyUpdate`.
 */
#include "physics/joint_helpers.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

void KXSetJointPositionToRest::setBodyPositionsToRest() {
    for (const Ref<engine::Joint>& joint : joints) {
        // The object's origin lands on the connected anchor, so each joint here needs a connected
        // body.
        joint->transform().setPosition2D(
            joint->connectedBody()->worldPoint(joint->connectedAnchor()));
        // Speed left from before the move would carry the body off the anchor again.
        joint->body()->setVelocity({});
    }
}

void KXSetJointPositionToRest::describe(engine::TypeBuilder<KXSetJointPositionToRest>& type) {
    type.field("joints", &KXSetJointPositionToRest::joints)
        .method("setBodyPositionsToRest", &KXSetJointPositionToRest::setBodyPositionsToRest);
}
ENGINE_REGISTER(KXSetJointPositionToRest);

void FixJointCorrector::EarlyUpdate() {
    if (position) {
        // Being local, the stored values let the object still move with its parent.
        transform().setLocalPosition(v_);
    }
    if (rotation) {
        transform().setLocalEulerAngles(euler_);
    }
}

void FixJointCorrector::whenStarted() {
    v_ = transform().localPosition();
    euler_ = transform().localEulerAngles();
}

void FixJointCorrector::describe(engine::TypeBuilder<FixJointCorrector>& type) {
    type.field("position", &FixJointCorrector::position)
        .field("rotation", &FixJointCorrector::rotation)
        .method("EarlyUpdate", &FixJointCorrector::EarlyUpdate);
}
ENGINE_REGISTER(FixJointCorrector);

}  // namespace quillon
