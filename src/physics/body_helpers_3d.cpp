/*
 * Three independent helpers for 3D motion: dragging and throwing a body with the pointer, flying a
 * transform without a body, and stretching a box collider along its travel. The last two are set
 * up through their `construct` functions, which attach the component and fill in what each physics
 * step relies on.
 */
#include "physics/body_helpers_3d.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "input/touch/button.hpp"

namespace quillon {

namespace {

// The depth in front of the camera at which a held object is placed.
constexpr float holdDepth = 10.0f;
constexpr float throwGain = 3.0f;

}  // namespace

void HoldableObject::eachFrame() {
    if (obj->Pressed()) {
        readyToRelease_ = true;
        const Vec3 pointer = engine::toVec3(engine::input::mousePosition(), holdDepth);
        transform().setLocalPosition(engine::Camera::main()->screenToWorld(pointer));
        // Despite the names these are positions. The exchange moves the last one into
        // `prevSpeed_`, so their difference is the movement in one frame.
        prevSpeed_ = std::exchange(speed_, transform().localPosition());
        engine::log::info("x speed = {}   y Speed = {}", speed_.x - prevSpeed_.x,
                          speed_.y - prevSpeed_.y);
    } else if (std::exchange(readyToRelease_, false)) {
        // Runs once per release, as the exchange clears the flag. If the last held frame moved the
        // object by 0.2 along x, the impulse is 0.6 along x; depth gets none.
        component<engine::Body3D>()->addForce(engine::toVec3((speed_ - prevSpeed_) * throwGain),
                                              engine::ForceMode::Impulse);
    }
}

void HoldableObject::describe(engine::TypeBuilder<HoldableObject>& type) {
    type.field("obj", &HoldableObject::obj);
}
ENGINE_REGISTER(HoldableObject);

Ref<ArtificialVelocity> ArtificialVelocity::construct(engine::Transform& moved,
                                                      float gravityMultiplayer,
                                                      Vec3 startVelocity) {
    const Ref<ArtificialVelocity> flight = moved.addComponent<ArtificialVelocity>();
    flight->velocity = startVelocity;
    flight->gravityMultiplayer = gravityMultiplayer;
    flight->tr = moved;
    return flight;
}

void ArtificialVelocity::eachPhysicsStep() {
    const float step = engine::time::delta();
    velocity += engine::physics::gravity3D() * gravityMultiplayer * step;
    // Damping comes after gravity and so takes its share of this step's gain too. With `dampen` at
    // 0.1 and no gravity, a speed of 10 moves the transform at 9 in this step.
    velocity *= 1.0f - dampen;
    tr->setLocalPosition(tr->localPosition() + velocity * step);
}

void ArtificialVelocity::describe(engine::TypeBuilder<ArtificialVelocity>& type) {
    type.field("velocity", &ArtificialVelocity::velocity)
        .field("gravityMultiplayer", &ArtificialVelocity::gravityMultiplayer)
        .field("tr", &ArtificialVelocity::tr)
        .field("dampen", &ArtificialVelocity::dampen);
}
ENGINE_REGISTER(ArtificialVelocity);

// `scale` turns world units into the box's own and must not be zero. The box's size and centre at
// this moment become its resting shape, so call this before anything stretches it.
Ref<BoxColliderExtender> BoxColliderExtender::construct(engine::Body3D& body,
                                                        engine::BoxCollider3D& box, float scale) {
    const Ref<BoxColliderExtender> extender = box.addComponent<BoxColliderExtender>();
    extender->rb = body;
    extender->bc = box;
    extender->oneOverScl = 1.0f / scale;
    extender->startSize = box.size;
    extender->colliderOffset = box.center;
    return extender;
}

void BoxColliderExtender::eachPhysicsStep() {
    Vec3 travel = rb->velocity * oneOverScl * engine::time::delta();
    // Travel of up to half the box in both x and y leaves the resting shape; more in either one
    // stretches the box. Depth does not count in this test.
    if (std::abs(travel.x) <= startSize.x / 2.0f && std::abs(travel.y) <= startSize.y / 2.0f) {
        travel = {};
    }
    // Built from the resting shape each time, so stretches do not add up. A box 1 wide with a
    // travel of 3 becomes 4 wide with its centre moved by 1.5: it reaches from -0.5 to 3.5, from
    // its own back edge to where its front will be.
    bc->size = startSize + glm::abs(travel);
    bc->center = colliderOffset + travel / 2.0f;
}

void BoxColliderExtender::describe(engine::TypeBuilder<BoxColliderExtender>& type) {
    type.field("rb", &BoxColliderExtender::rb)
        .field("bc", &BoxColliderExtender::bc)
        .field("oneOverScl", &BoxColliderExtender::oneOverScl)
        .field("startSize", &BoxColliderExtender::startSize)
        .field("colliderOffset", &BoxColliderExtender::colliderOffset);
}
ENGINE_REGISTER(BoxColliderExtender);

}  // namespace quillon
