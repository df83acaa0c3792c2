/*
 * Runs a block of the level: it announces its transform and body, initialises its parts, and then
 * answers wired inputs that switch, move, re-parent or free it. The longest path starts when a
 * body is made dynamic while the level settles: it is cast down onto the ground, and enemies it
 * then overlaps are moved aside or on top of it. These steps share `rb` and measure from where the
 * step before left it, so their order matters.
 */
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

// Both outputs fire before the parts get their `init`, so a receiver may act on this block while
// its parts are still uninitialised.
void KXMapObject::init(KXMap& map) {
    findOwnParts();  // A block that starts inactive has not been created yet.
    fireTrigger(Out::Transform, tr());
    fireTrigger(Out::Body, rb);
    for (const auto& part : mapComponents) {
        part->init(map);
    }
}

// Fills in only what is still empty, so authored values stay and a second call changes nothing. It
// runs both on creation and from `init`.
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
        // `MakeDynamic` has no case of its own and arrives here, as does a number that matches no
        // case. The body is freed first and put down after, so where no ground is found it simply
        // falls.
        default:
            rb->setKinematic(false);
            if (Settling::now()) {
                putDownWhereItLands();
            }
    }
    return {};
}

namespace {

/// What a body let fall comes to rest on, and who steps aside for it.
constexpr auto groundBelow = engine::physics::QueryFilter::solid(layers::walkableMask);
// Picks out who may have to step aside; `groundBelow` decides what counts as floor or wall.
constexpr auto walkers = engine::physics::QueryFilter::solid(layers::maskOf(layers::enemies));

constexpr float asideMargin = 0.05f;
constexpr float wallMargin = 0.005f;

/// How far the body can slide that way along the ground.
float roomToward(const engine::Body& body, float direction) {
    const engine::RayHit wall =
        engine::physics::castBody(body, {direction, 0.0f}, engine::infinity, groundBelow);
    // No wall gives infinity, which `standAside` can still add and compare: endless room on one
    // side makes the sum endless too.
    return wall ? wall.distance : engine::infinity;
}

/// The box round the solid colliders that move with the body.
engine::Bounds solidBounds(const engine::Body& body) {
    // Starts as an inside-out box, so the first collider sets both corners. Boxes from (0,0) to
    // (1,1) and from (2,0) to (3,2) give (0,0) to (3,2).
    Vec3 least(engine::infinity);
    Vec3 most(-engine::infinity);
    for (const Ref<engine::Collider>& collider : body.componentsInChildren<engine::Collider>()) {
        // A child object may carry a body of its own; its colliders belong to that one and are
        // left out, as are triggers.
        if (collider->body() == &body && !collider->isTrigger()) {
            least = glm::min(least, collider->bounds().min());
            most = glm::max(most, collider->bounds().max());
        }
    }
    return engine::Bounds::fromCorners(least, most);
}

}  // namespace

void KXMapObject::putDownWhereItLands() {
    // With no ground below there is no landing place, so the velocity is kept and nobody is moved.
    if (!layDown()) {
        return;
    }
    rb->setVelocity({});
    rb->setAngularVelocity(0);
    makeRoomBeside();
}

bool KXMapObject::layDown() {
    const Vec2 down(0, -1);
    const engine::RayHit landing =
        engine::physics::castBody(*rb, down, engine::infinity, groundBelow);
    if (!landing) {
        return false;
    }
    // Met at once, it may start a little sunk into the ground: then it goes up onto it.
    const float drop = landing.distance > 0.0f
                           ? landing.distance
                           : -engine::physics::sunkDepth(*rb, down, groundBelow);
    // A positive drop goes down and a negative one up: landing at distance 2 lowers the body by 2,
    // while a sunk depth of 0.03 gives a drop of -0.03 and raises it by 0.03.
    rb->setPosition(rb->position() + down * drop);
    return true;
}

void KXMapObject::makeRoomBeside() {
    std::vector<Ref<engine::Body>> moved;
    for (const Ref<engine::Collider>& under : engine::physics::overlapBodyAll(*rb, walkers)) {
        const Ref<engine::Body> walker = under->body();
        // The overlap lists colliders, not bodies, so a walker with several would come up
        // repeatedly. It is moved only once; a collider without a body is skipped.
        if (!walker || std::ranges::find(moved, walker) != moved.end()) {
            continue;
        }
        moved.push_back(walker);
        standAside(*walker);
        walker->setVelocity({});
    }
}

void KXMapObject::standAside(engine::Body& walker) {
    const engine::Bounds standing = solidBounds(walker);
    // Leads from the bottom middle of the walker's box to its position. Adding it to a wanted foot
    // point gives the position to set, wherever the body's origin lies.
    const Vec2 feet = walker.position() - Vec2(standing.center.x, standing.min().y);
    const float offset = standing.center.x - solidBounds(*rb).center.x;
    const float left = roomToward(*rb, -1.0f);
    const float right = roomToward(*rb, 1.0f);
    // Within 0.05 of the middle the offset is too small to tell a side, so the roomier one wins,
    // and the right on a tie. An offset of -0.3 gives -1, the left.
    const float side = std::abs(offset) > asideMargin ? std::copysign(1.0f, offset)
                                                      : (right >= left ? 1.0f : -1.0f);
    const float width = 2.0f * standing.extents().x + asideMargin;
    const float room = side > 0 ? right : left;
    const float beyond = side > 0 ? left : right;
    // Moving the body only shifts room from one side to the other, so the sum decides whether the
    // walker can fit at all.
    if (room + beyond - wallMargin < width) {
        // Too narrow either way: it stands on the body instead.
        const engine::Bounds lying = solidBounds(*rb);
        walker.setPosition(Vec2(lying.center.x, lying.max().y + wallMargin) + feet);
        return;
    }
    if (room < width) {
        // With a wall on the far side the body goes right up to it, less the margin; without one
        // it moves just as far as needed. For a width of 1.05 and room of 0.4, a far wall at 2
        // gives a shift of 1.995, and no wall gives 0.65.
        const float shift = std::isfinite(beyond) ? beyond - wallMargin : width - room;
        rb->setPosition(rb->position() - Vec2(side * shift, 0.0f));
        // The ground may be higher or lower at the new spot, so the body is laid down again before
        // its box is measured for the walker.
        layDown();
    }
    const engine::Bounds lying = solidBounds(*rb);
    const float edge = side > 0 ? lying.max().x : lying.min().x;
    // Half of `width` includes half of `asideMargin`, which leaves a gap of 0.025 between the two
    // boxes. The walker keeps its height.
    walker.setPosition(Vec2(edge + side * width / 2.0f + feet.x, walker.position().y));
}

// A block without a body takes over the one on its new parent, so later body inputs act on that. A
// body it already has is kept.
void KXMapObject::hangOn(engine::Transform* parent) {
    reparentInLevel(tr(), parent);
    if (!rb && parent) {
        rb = parent->component<engine::Body>();
    }
}

// Assigns nothing: it compares addresses, so another transform with equal values is refused as
// well.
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

// A part's icon stands for the block only when it is the sole part; with none, several, or one
// without an icon, the general block icon is used.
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
    // The level has to be looked up before `setParent`, since at the top of the scene there is no
    // longer a level above the object to find.
    if (const auto level = moved.componentInParents<KXMap>(); level && !parent) {
        level->addComponent<NotifyOnDestroy>()->onDestroy =
            moved.bind([&moved] { engine::destroy(moved.object()); });
    }
    moved.setParent(parent);
}

}  // namespace quillon
