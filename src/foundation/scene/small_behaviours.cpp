/*
 * Runs a few small components that share no state; each does its work in a single hook or method.
 */
#include "foundation/scene/small_behaviours.hpp"

#include "engine/physics/physics3d.hpp"
#include "engine/render/particle_system.hpp"

namespace quillon {

void GoToOriginOnAwake::whenCreated() {
    transform().setLocalPosition({});
    // Only the component is destroyed; the object stays where it was put.
    engine::destroy(this);
}
ENGINE_REGISTER(GoToOriginOnAwake);

void AutoParticleDestroy::eachFrame() {
    if (!ps->isPlaying()) {
        engine::destroy(object());
    }
}

void AutoParticleDestroy::describe(engine::TypeBuilder<AutoParticleDestroy>& type) {
    type.field("ps", &AutoParticleDestroy::ps);
}
ENGINE_REGISTER(AutoParticleDestroy);

void Lengthener::setLength(float length) {
    for (const Piece& piece : pieces) {
        // A rate of 0.5 and a length of 4 put the piece at y = -2; x goes back to 0 on each call.
        piece.tr->setLocalPosition({0, -piece.positionRate * length, piece.z});
    }
}

void Lengthener::Piece::describe(engine::TypeBuilder<Piece>& type) {
    type.field("z", &Piece::z).field("tr", &Piece::tr).field("positionRate", &Piece::positionRate);
}

void Lengthener::describe(engine::TypeBuilder<Lengthener>& type) {
    type.field("pieces", &Lengthener::pieces).method("setLength", &Lengthener::setLength);
}
ENGINE_REGISTER(Lengthener);

void MoveObject::Move(Vec2 axis) {
    // The axis's y becomes z. An axis of (1, 0) over a frame of 0.02 s gives a force of 20 along
    // x.
    component<engine::Body3D>()->addForce(Vec3(axis.x, 0, axis.y) * engine::time::delta() *
                                          1000.0f);
}

void MoveObject::describe(engine::TypeBuilder<MoveObject>& type) {
    type.method("Move", &MoveObject::Move);
}
ENGINE_REGISTER(MoveObject);

}  // namespace quillon
