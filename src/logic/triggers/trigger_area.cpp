/*
 * Makes a polygon collider for a map node and passes its contacts on as graph outputs. A notifier
 * on the collider's object calls handleTriggerAction by name, which filters the contact and fires.
 * Switching the node on or off activates or deactivates that whole object. The deadly kind adds no
 * notifier and reports the hits of a damage component instead.
 */
#include "logic/triggers/trigger_area.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "game/level/map.hpp"
#include "logic/damage/sided.hpp"
#include "logic/graph/map_object.hpp"
#include "logic/triggers/cumulative_notifier.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

void KXMapTrigger::init(KXMap& map) {
    // Only an area with neither a parent nor a body of its own hangs under the map's shared
    // transform.
    const bool isStatic = !parent && !hasRigidbody;
    pc_ = generateTrigger(isStatic ? map.rbTr().get() : &getParentTransfom(map), layer,
                          !isCollider());
    pc_->transform().setLocalRotation({});
    if (hasRigidbody) {
        pc_->addComponent<engine::Body>()->setKinematic(true);
    }
    if (!isCollider() && initTriggerListeners()) {
        addNotifier();
    }
    // whenEnabled and whenDisabled do nothing until pc_ exists, so the node's present state is
    // applied here.
    setNotifierEnabled(enabled());
}

void KXMapTrigger::addNotifier() {
    // Must match the name registered in describe.
    constexpr const char* handler = "handleTriggerAction";
    if (mode == Mode::CumulativeExit) {
        pc_->addComponent<NVCumulativeTriggerNotifier>()->setListener(this, handler);
        return;
    }
    const auto notifier = pc_->addComponent<Trigger2DEnterExitSerializableNotifier>();
    notifier->target = this;
    notifier->methodName = handler;
}

Value KXMapTrigger::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Enable:
            setEnabled(true);
            break;
        case In::Disable:
            setEnabled(false);
            break;
        case In::SetParent:
            reparentInLevel(pc_->transform(), payload.asObject<engine::Transform>());
            break;
    }
    return {};
}

void KXMapTrigger::setNotifierEnabled(bool enabled) {
    if (pc_) {
        pc_->object().setActive(enabled);
    }
}

void KXMapTrigger::handleTriggerAction(engine::Collider* other, bool entered) {
    if (triggerType == TriggerType::IgnoreTriggers && other && other->isTrigger()) {
        return;
    }
    const Ref<engine::Body> body = other ? other->body() : nullptr;
    // Leaving is passed on even while the node is off; entering then counts only in CumulativeExit
    // mode.
    if (!entered) {
        fireTrigger(Out::BodyLeft, body);
    } else if (enabled() || mode == Mode::CumulativeExit) {
        fireTrigger(Out::BodyEntered, body);
        fireTrigger(Out::ColliderEntered, other);
    }
    // Leaving uses up the single report as well, but a contact filtered out above does not.
    if (mode == Mode::OneTime) {
        setEnabled(false);
    }
}

void KXMapTrigger::describe(engine::TypeBuilder<KXMapTrigger>& type) {
    type.base<KXPolygonModifier>()
        .field("layer", &KXMapTrigger::layer)
        .field("mode", &KXMapTrigger::mode)
        .field("triggerType", &KXMapTrigger::triggerType)
        .field("hasRigidbody", &KXMapTrigger::hasRigidbody)
        .method("handleTriggerAction", &KXMapTrigger::handleTriggerAction);
}
ENGINE_REGISTER(KXMapTrigger);

void KXMapTriggerDeadly::init(KXMap& map) {
    // The base goes first, because trigger() is none until it has run.
    KXMapTrigger::init(map);
    const auto sided = trigger()->addComponent<KXSideWithCallback>();
    sided->setSide(side);
    sided->setDamage(damage);
    // Hits go straight to the output, past handleTriggerAction, so mode and the IgnoreTriggers
    // filter play no part in them.
    sided->onHitSomething.add(bind([this](const KXSided::HitArgs& hit, int) {
        fireTrigger(Out::BodyEntered, hit.attackedRb);
    }));
}

void KXMapTriggerDeadly::describe(engine::TypeBuilder<KXMapTriggerDeadly>& type) {
    type.base<KXMapTrigger>()
        .field("side", &KXMapTriggerDeadly::side)
        .field("damage", &KXMapTriggerDeadly::damage);
}
ENGINE_REGISTER(KXMapTriggerDeadly);

}  // namespace quillon
