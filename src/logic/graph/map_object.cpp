#include "logic/graph/map_object.hpp"

#include <algorithm>
#include <cmath>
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

namespace {

/// Queries that skip the shape they start in and areas that hold nothing up, while they last.
class SolidQueries {
public:
    SolidQueries()
        : fromInside_(engine::physics::castsHitFromInside()),
          triggers_(engine::physics::queriesHitTriggers()) {
        engine::physics::setCastsHitFromInside(false);
        engine::physics::setQueriesHitTriggers(false);
    }
    SolidQueries(const SolidQueries&) = delete;
    SolidQueries& operator=(const SolidQueries&) = delete;
    ~SolidQueries() {
        engine::physics::setCastsHitFromInside(fromInside_);
        engine::physics::setQueriesHitTriggers(triggers_);
    }

private:
    bool fromInside_;
    bool triggers_;
};

constexpr float asideMargin = 0.05f;
constexpr float wallMargin = 0.005f;

/// How far the ground leaves free from `from` that way, along the line through it.
float roomToward(Vec2 from, float direction) {
    const engine::RayHit wall =
        engine::physics::raycast(from, {direction, 0.0f}, engine::infinity, layers::walkableMask);
    return wall ? wall.distance : engine::infinity;
}

}  // namespace

void KXMapObject::putDownWhereItLands() {
    const Ref<engine::Collider> shape = rb->componentInChildren<engine::Collider>();
    if (!shape) {
        return;
    }
    const SolidQueries solid;
    const engine::Bounds bounds = shape->bounds();
    const float radius = std::min(bounds.extents().x, bounds.extents().y);
    const engine::RayHit landing = engine::physics::circleCast(
        bounds.center, radius, {0, -1}, engine::infinity, layers::walkableMask);
    if (!landing) {
        return;
    }
    rb->setPosition(rb->position() - Vec2(0, landing.distance));
    rb->setVelocity({});
    rb->setAngularVelocity(0);
    makeRoomBeside(Vec2(bounds.center) - Vec2(0, landing.distance), bounds.extents().x);
}

void KXMapObject::makeRoomBeside(Vec2 centre, float halfWidth) {
    std::vector<Ref<engine::Body>> moved;
    for (const Ref<engine::Collider>& under :
         engine::physics::overlapCircleAll(centre, halfWidth, layers::maskOf(layers::enemies))) {
        const Ref<engine::Body> walker = under->body();
        if (!walker || walker == rb || std::ranges::find(moved, walker) != moved.end()) {
            continue;
        }
        moved.push_back(walker);
        const Vec2 at = walker->position();
        const float left = roomToward(centre, -1.0f) - halfWidth;
        const float right = roomToward(centre, 1.0f) - halfWidth;
        const float offset = at.x - centre.x;
        const float side = std::abs(offset) > asideMargin ? std::copysign(1.0f, offset)
                                                          : (right >= left ? 1.0f : -1.0f);
        // Where the gap beside this body is too narrow for the walker, which would shove it
        // about, the body moves over to the far wall.
        const float width = 2.0f * under->bounds().extents().x + asideMargin;
        const float beyond = std::max(side > 0 ? left : right, 0.0f);
        const float shortfall = std::max(width - (side > 0 ? right : left), 0.0f);
        const float shift =
            shortfall == 0.0f ? 0.0f : (std::isfinite(beyond) ? beyond - wallMargin : shortfall);
        centre.x -= side * shift;
        rb->setPosition(rb->position() - Vec2(side * shift, 0.0f));
        const float walkerOffset = at.x - under->bounds().center.x;
        walker->setPosition({centre.x + side * (halfWidth + width / 2.0f) + walkerOffset, at.y});
        walker->setVelocity({});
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
