#include "logic/graph/map_object.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/actions/settling.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "foundation/scene/notifiers.hpp"
#include "game/level/map.hpp"

namespace quillon {

void KXMapObject::init(KXMap& map) {
    findOwnParts();  // A block that starts inactive has not been created yet.
    fireTrigger(Out::Transform, tr());
    fireTrigger(Out::Body, rb);
    for (const auto& part : mapComponents) {
        part->init(map);
    }
}

void KXMapObject::findOwnParts() {
    if (!rb) {
        rb = component<engine::Body>();
    }
    if (mapComponents.empty()) {
        mapComponents = components<KXMapComponent>();
    }
}

Value KXMapObject::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::MakeKinematic:
            rb->setKinematic(true);
            break;
        case In::Activate:
            object().setActive(true);
            break;
        case In::Deactivate:
            object().setActive(false);
            break;
        case In::SetZ:
            OrvexExtensionMethods::setLocalZ(tr(), payload.asFloat());
            break;
        case In::SetParent:
            hangOn(payload.asObject<engine::Transform>());
            break;
        case In::SendBody:
            return fireTrigger(Out::Body, rb);
        default:
            rb->setKinematic(false);
            if (Settling::now()) {
                putDownWhereItLands();
            }
    }
    return {};
}

void KXMapObject::putDownWhereItLands() {
    const Ref<engine::Collider> shape = rb->componentInChildren<engine::Collider>();
    if (!shape) {
        return;
    }
    const engine::Bounds bounds = shape->bounds();
    const float radius = std::min(bounds.extents().x, bounds.extents().y);
    // Neither its own shape, which the cast starts in, nor areas that hold nothing up.
    const bool fromInside = engine::physics::castsHitFromInside();
    const bool triggers = engine::physics::queriesHitTriggers();
    engine::physics::setCastsHitFromInside(false);
    engine::physics::setQueriesHitTriggers(false);
    const engine::RayHit landing = engine::physics::circleCast(
        bounds.center, radius, {0, -1}, engine::infinity, layers::walkableMask);
    engine::physics::setCastsHitFromInside(fromInside);
    engine::physics::setQueriesHitTriggers(triggers);
    if (landing) {
        rb->setPosition(rb->position() - Vec2(0, landing.distance));
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
}

void KXMapObject::hangOn(engine::Transform* parent) {
    reparentInLevel(tr(), parent);
    if (!rb && parent) {
        rb = parent->component<engine::Body>();
    }
}

void KXMapObject::setTr(const engine::Transform& value) const {
    if (&value != &tr()) {
        throw std::logic_error(fmt::format(
            "Wrong transform is trying to be assigned. This: + {} {} invalid transform: {} {}",
            logName(), instanceId(), value.logName(), value.object().instanceId()));
    }
}

void KXMapObject::setHasRB(bool wanted) {
    if (wanted) {
        rb = OrvexExtensionMethods::getOrAddComponent<engine::Body>(*this);
    } else {
        engine::destroy(rb);
        rb = nullptr;
    }
}

std::string KXMapObject::IconGizmoName() const {
    const std::string icon = mapComponents.size() == 1 ? mapComponents.front()->gizmoIcon() : "";
    return icon.empty() ? "BlockIco" : icon;
}

Value KXMapObject::triggerOutputForEditor(int port) {
    switch (static_cast<Out>(port)) {
        case Out::Transform:
            return tr();
        case Out::Body:
            return rb;
    }
    return {};
}

void KXMapObject::describe(engine::TypeBuilder<KXMapObject>& type) {
    type.base<SlotfulComponent>()
        .field("rb", &KXMapObject::rb)
        .field("isBackgroundObject", &KXMapObject::isBackgroundObject)
        .field("mapComponents", &KXMapObject::mapComponents);
}
ENGINE_REGISTER(KXMapObject);

void reparentInLevel(engine::Transform& moved, engine::Transform* parent) {
    if (const auto level = moved.componentInParents<KXMap>(); level && !parent) {
        level->addComponent<NotifyOnDestroy>()->onDestroy =
            moved.bind([&moved] { engine::destroy(moved.object()); });
    }
    moved.setParent(parent);
}

}  // namespace quillon
