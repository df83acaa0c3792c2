/*
 * Keeps one collider's place in the broad phase, in the columns and, if it is solid, among the
 * solver's fixtures. Changes to the collider only queue the shape; the world's flush then calls
 * `refresh`, which reads the collider anew and rebuilds just what differs. Whenever the shape
 * lands somewhere, `follow` works out its world extent and hands it to both search structures.
 * Fixtures hang on the body that `body` names, or on the shared ground if there is none, so they
 * have to go before the body changes.
 */
#include "engine/physics/detail/shape.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics::detail {
namespace {

BodyLink* nearestBody(const Collider& collider) {
    // The search starts at the collider's own object. A `Body` without a link is passed over, and
    // the search goes on above it; none at all means the static world.
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        const Ref<Body> body = at->component<Body>();
        if (BodyLink* link = body ? BodyLink::of(*body) : nullptr) {
            return link;
        }
    }
    return nullptr;
}

}  // namespace

Shape::Shape(Collider& owner) : owner(owner), world_(World::shared()) {
    invalidate();
}

Shape::~Shape() {
    // The order matters: `withdraw` destroys fixtures through `body`, so `join` must come later,
    // and it also queues the shape again, which `forget` has to undo last.
    withdraw();
    join(nullptr);
    world_->forget(*this);
}

Shape& Shape::of(b2Fixture& fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the solver keeps user data as an integer.
    return *reinterpret_cast<Shape*>(fixture.GetUserData().pointer);
}

Shape* Shape::of(const Collider& collider) {
    return collider.shape_.get();
}

const Outline& Shape::inWorld() {
    // Worked out on the first call after `follow` has marked it stale, so shapes that nobody asks
    // about cost nothing.
    if (std::exchange(inWorldStale_, false)) {
        const b2Transform& placement = solverBody().GetTransform();
        const auto place = [&](Vec2& p) { p = fromSolver(b2Mul(placement, toSolver(p))); };
        inWorld_ = local;
        place(inWorld_.center);
        for (Loop& loop : inWorld_.loops) {
            std::ranges::for_each(loop, place);
        }
    }
    return inWorld_;
}

bool Shape::mayMeet(const Shape& other) const {
    // Two shapes of one body do not meet, but two without a body pass this test, as they merely
    // share the static world.
    return (body != other.body || !body) && world_->layersMeet(layer, other.layer) &&
           !owner.ignores(other.owner);
}

void Shape::invalidate() {
    world_->enqueue(*this);
}

void Shape::invalidateFixtures() {
    dropFixtures();
    invalidate();
}

void Shape::transformChanged() {
    // A body that writes its own transform takes its shapes along unchanged.
    if (world_->showing) {
        world_->noteShown(owner.transform());
    } else {
        invalidate();
    }
}

void Shape::refilter() {
    if (!present()) {
        return;
    }
    for (b2Fixture* fixture : fixtures_) {
        fixture->Refilter();
    }
    // The shape has not moved, so the tree would not list it by itself; without this its pairs
    // would not be looked for again.
    world_->broadPhase.touch(proxy_);
    placed();
}

void Shape::withdraw() {
    dropFixtures();
    // Relies on `end` taking the pair out of this list; otherwise the loop would not finish.
    while (!pairs.empty()) {
        world_->pairs.end(*pairs.back());
    }
    if (present()) {
        world_->broadPhase.remove(std::exchange(proxy_, ShapeTree::none));
        world_->columns.remove(*this);
    }
    invalidate();
}

void Shape::leaveBody() {
    withdraw();
    join(nullptr);
}

void Shape::follow() {
    if (!present()) {
        return;
    }
    const b2Transform& placement = solverBody().GetTransform();
    const Vec2 half = (localExtent_.max - localExtent_.min) / 2.0f;
    const Vec2 center = fromSolver(b2Mul(placement, toSolver(localExtent_.min + half)));
    const float sine = std::abs(placement.q.s);
    const float cosine = std::abs(placement.q.c);
    // Half the size of the upright box around the turned one: a half size of (2, 1) turned by 90
    // degrees reaches (1, 2), and by 45 degrees about (2.12, 2.12).
    const Vec2 reach{cosine * half.x + sine * half.y, sine * half.x + cosine * half.y};
    extent = {center - reach, center + reach};

    world_->broadPhase.move(proxy_, extent);
    world_->columns.place(*this);
    inWorldStale_ = true;
    // `pass` is the number of the coming overlap pass, so the mark holds for that one.
    changedAt_ = world_->pairs.pass();
}

void Shape::placed() {
    follow();
    // The flag is set only for solid shapes in the world, and keeps a shape from being listed
    // twice before the world settles the list.
    if (present() && !trigger && !std::exchange(newlyPlaced_, true)) {
        world_->placedShapes.push_back(this);
    }
}

void Shape::refresh() {
    BodyLink* newBody = nearestBody(owner);
    Outline outline;
    // Under a disabled body the outline stays empty, which takes the shape out of the world below.
    if (!newBody || newBody->native().IsEnabled()) {
        outline = owner.outlineIn(frameWithin(owner, newBody ? newBody->shown() : Pose{}));
    }
    if (!accept(outline.finite(), owner, "shape")) {
        outline = {};
    }
    // Done before the comparison with `local`, which was itself stored tidied.
    outline.tidy();

    // A change between solid and trigger starts over: once withdrawn, the shape is no longer
    // present, so it counts as reshaped and all of it is made anew.
    if (outline.empty() || trigger != owner.isTrigger()) {
        withdraw();
    }
    const bool reshaped = !present() || newBody != body || !outline.resembles(local);
    // Has to be worked out before `layer` and `body` take their new values.
    const bool refiltered = layer != owner.layer() || newBody != body;
    trigger = owner.isTrigger();
    layer = owner.layer();
    if (reshaped) {
        // `solverBody` must still give the old body here, so the fixtures go before `join`.
        dropFixtures();
        join(newBody);
        local = std::move(outline);
        localExtent_ = local.extent();
    }
    if (local.empty()) {
        return;
    }
    if (!present()) {
        // This first extent ignores the body's turn. `placed` corrects it below, as a shape that
        // was not present always counts as reshaped.
        const Vec2 origin = fromSolver(solverBody().GetPosition());
        proxy_ = world_->broadPhase.add(localExtent_.movedBy(origin), *this);
    }
    // Also serves `invalidateFixtures`, after which the outline may be unchanged and only the
    // fixtures are missing.
    if (!trigger && fixtures_.empty()) {
        buildFixtures();
    }
    if (reshaped) {
        placed();
    }
    if (refiltered) {
        refilter();
    }
}

void Shape::join(BodyLink* newBody) {
    if (newBody == body) {
        return;
    }
    if (body) {
        std::erase(body->shapes, this);
    }
    body = newBody;
    if (body) {
        body->shapes.push_back(this);
    }
}

void Shape::dropFixtures() {
    if (fixtures_.empty()) {
        return;
    }
    // The solver moves the centre of mass about as fixtures go, and the velocity with it.
    b2Body& native = solverBody();
    const b2Vec2 velocity = native.GetLinearVelocity();
    // The list is emptied first, because destroying a fixture can call the contact listener while
    // the loop runs.
    for (b2Fixture* fixture : std::exchange(fixtures_, {})) {
        native.DestroyFixture(fixture);
    }
    native.SetLinearVelocity(velocity);
    if (body) {
        body->invalidateMass();
    }
}

void Shape::buildFixtures() {
    b2FixtureDef settings;
    const PhysicsMaterial* material = owner.material();
    settings.friction = material ? std::max(0.0f, material->friction) : defaultFriction;
    settings.restitution = material ? std::max(0.0f, material->bounciness) : 0.0f;
    settings.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures_ = addFixtures(solverBody(), local, settings);
    if (body) {
        // A sleeping body would not react to its new fixtures.
        body->native().SetAwake(true);
        body->invalidateMass();
    }
}

b2Body& Shape::solverBody() const {
    return body ? body->native() : *world_->ground;
}

}  // namespace engine::physics::detail
