#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Gives a body the velocity that takes it to a transform within each step.
class KXPhysicalFollower : public engine::Component {
public:
    Ref<engine::Transform> target;
    Ref<engine::Body> rb;

    static void describe(engine::TypeBuilder<KXPhysicalFollower>& type);

private:
    void eachPhysicsStep() override;
};

/// Makes a body ride on another.
class KXRigidbody2DChild : public engine::Component {
public:
    Ref<engine::Body> rb;
    Ref<engine::Body> target;
    Vec2 localPosition;  ///< In the target's space.

    /// It rides from where it is now. None stops it dead.
    void setTarget(engine::Body* carrier);

    static void describe(engine::TypeBuilder<KXRigidbody2DChild>& type);

private:
    void eachPhysicsStep() override;
};

}  // namespace quillon
