/*
 * Computes a ballistic launch when told to throw: it asks the graph for a target, solves for the
 * velocity that arrives after airTime, then spreads and limits the horizontal part. The other
 * inputs replace the body or the speeds that the next throw will use.
 */
#include "enemies/bosses/lobbed_body.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

Value KXRockBossProjectile::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::Throw:
            throwAwayFrom(*payload.asObject<engine::Body>());
            break;
        case In::SetRandomSpeed:
            randomXvel = payload.asFloat();
            break;
        case In::SetLeastSpeed:
            minXVel = payload.asFloat();
            break;
        default:
            rb = payload.asObject<engine::Body>();
    }
    return {};
}

void KXRockBossProjectile::throwAwayFrom(const engine::Body& knocker) {
    const Ref<engine::Body> target = fireTrigger(Out::AskForTarget).asObject<engine::Body>();
    // Distance over time, plus half the fall that gravity adds: for a target 3 higher, airTime 1
    // and gravity -10, y is 3 + 5 = 8.
    Vec2 velocity = (target->worldCenterOfMass() - rb->position()) / airTime;
    velocity.y -= engine::physics::gravity().y * rb->gravityScale() * airTime / 2.0f;
    velocity.x += engine::random::range(-randomXvel, randomXvel);
    // Comes after the random spread, so direction and least speed hold even at the cost of missing
    // the target. With minXVel 3, a speed of -1 becomes 3 if the knocker is on the left, otherwise
    // -3.
    velocity.x = knocker.position().x < rb->position().x ? std::max(minXVel, velocity.x)
                                                         : std::min(-minXVel, velocity.x);
    rb->setVelocity(velocity);
}

void KXRockBossProjectile::describe(engine::TypeBuilder<KXRockBossProjectile>& type) {
    type.base<KXModifierPos>()
        .field("rb", &KXRockBossProjectile::rb)
        .field("airTime", &KXRockBossProjectile::airTime)
        .field("minXVel", &KXRockBossProjectile::minXVel)
        .field("randomXvel", &KXRockBossProjectile::randomXvel);
}
ENGINE_REGISTER(KXRockBossProjectile);

}  // namespace quillon
