/*
 * Slows an airborne character's fall and lets areas of wind change its speed. doAction() refuses
 * to begin on the ground, and update() returns false once he touches it; in between, update()
 * applies the parachute's impulse and steers him. The wind comes by a separate path: the area
 * notifier calls feelWind(), which stores a speed and an expiry time for update() to read.
 */
#include "characters/player/parachute.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "physics/body_extension.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/movers/base_mover.hpp"
#include "physics/wind_effector.hpp"

namespace quillon {

namespace {

/// In steps: the wind counts only while every step renews it.
constexpr float windLasts = 1.2f;

}  // namespace

void KXParachuteAction::whenStarted() {
    if (windAreaNotifier) {
        windAreaNotifier->TriggerStayAction = bind(&KXParachuteAction::feelWind);
    }
}

void KXParachuteAction::feelWind(engine::Collider& area) {
    // A solid collider never counts as wind, even if it carries an effector.
    const Ref<NVWindEffector> wind = area.isTrigger() ? area.component<NVWindEffector>() : nullptr;
    if (wind) {
        extraVelocity_ = wind->windVelocity.y;
        // With steps of 0.02 s the wind expires 0.024 s after the last contact: it survives until
        // the next step, but not until the one after.
        extraVelocityEndTime_ = engine::time::now() + windLasts * engine::time::delta();
    }
}

bool KXParachuteAction::doAction() {
    if (feet().onGround()) {
        return false;
    }
    animController().setCurrentGroup(animGroupIndex);
    allow0_ = false;
    return true;
}

bool KXParachuteAction::update() {
    if (feet().onGround()) {
        return false;
    }
    // Expired wind counts as zero here, so nothing has to clear extraVelocity_ when he leaves the
    // area.
    const float lift = extraVelocityEndTime_ >= engine::time::now() ? extraVelocity_ : 0.0f;
    PhysicsExtension::addParachuteImpulse(
        rb(), minDownVelocityForInput.evaluate(walkAction->walkTarget.y()) + lift, maxUpForce);
    if (walkAction->hasTarget()) {
        walkAction->walkOnAir(walkVelocity, walkForce, allow0_);
    }
    character->look(rb().velocity().x);
    return true;
}

void KXParachuteAction::describe(engine::TypeBuilder<KXParachuteAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("minDownVelocityForInput", &KXParachuteAction::minDownVelocityForInput)
        .field("maxUpForce", &KXParachuteAction::maxUpForce)
        .field("walkAction", &KXParachuteAction::walkAction)
        .field("animGroupIndex", &KXParachuteAction::animGroupIndex)
        .field("walkVelocity", &KXParachuteAction::walkVelocity)
        .field("walkForce", &KXParachuteAction::walkForce)
        .field("windAreaNotifier", &KXParachuteAction::windAreaNotifier);
}
ENGINE_REGISTER(KXParachuteAction);

}  // namespace quillon
