/*
 * Runs the 2D world from the runtime's phases and keeps scene and solver in step. Changes to
 * bodies, shapes and joints wait in queues until `flush` applies them, which both `step` and
 * `show` do before anything else touches the solver. A step then settles newly placed shapes,
 * solves, shows the bodies at their new places, and only after that updates the pairs and tells
 * the objects. `show` runs again in other phases, with the list of moved bodies that the last step
 * left.
 */
#include "engine/physics/detail/world.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/joint_link.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::physics::detail {
namespace {

/// Drives the world from the runtime's frame.
struct WorldDriver {
    std::shared_ptr<World> world = std::make_shared<World>();

    WorldDriver() {
        World* driven = world.get();
        // Steps must see where the bodies are, not the blend that the last frame drew.
        onPhase(Phase::Pointer, [driven] { driven->show(1.0f); });
        onPhase(Phase::Simulate, [driven] { driven->step(); });
        onPhase(Phase::Interpolate, [driven] { driven->show(time::stepFraction()); });
    }
};

// A shape without a body counts as not dynamic, just like one on a static or kinematic body.
bool isDynamic(const Shape& shape) {
    return shape.body && shape.body->native().GetType() == b2_dynamicBody;
}

}  // namespace

World::World() {
    const b2BodyDef still;
    // A default definition gives a static body at the origin without a turn, so for shapes without
    // a body local and world space are the same.
    ground = solver.CreateBody(&still);
    solver.SetContactListener(&pairs);
    solver.SetContactFilter(this);

    const PhysicsSettings defaults;
    const Ref<PhysicsSettings> authored = load<PhysicsSettings>(PhysicsSettings::path);
    const PhysicsSettings& settings = authored ? *authored : defaults;
    solver.SetGravity(toSolver(settings.gravity));
    gravity3D = settings.gravity3D;
    meetings_ = settings.matrix();
}

const std::shared_ptr<World>& World::shared() {
    return engine::shared<WorldDriver>().world;
}

void World::setLayersMeet(int first, int second, bool meet) {
    // Returns early only if both halves of the matrix already agree with `meet`.
    if (meetings_.at(second).contains(first) == meet && layersMeet(first, second) == meet) {
        return;
    }
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)}) {
        int& bits = meetings_[layer].bits;
        // The shift binds first: for layer 3 this sets or clears the bit of value 8.
        bits = meet ? bits | 1 << other : bits & ~(1 << other);
    }
    // Gathered first, since `refilter` can move boxes in the very tree that the search is walking.
    // Shapes of the first layer are enough, as every pair of the two layers has one.
    std::vector<Shape*> affected;
    forEachShapeNear(Extent().grown(infinity), [&](Shape& shape) {
        if (shape.layer == first) {
            affected.push_back(&shape);
        }
    });
    std::ranges::for_each(affected, &Shape::refilter);
}

void World::setGravity(Vec2 gravity) {
    solver.SetGravity(toSolver(gravity));
    // The solver does not apply gravity to sleeping bodies, so they would hang where they are.
    for (BodyLink* body : movable_) {
        body->native().SetAwake(true);
    }
}

void World::enqueue(BodyLink& body) {
    // The flag keeps an entry from being queued twice; `flushStale` clears it.
    if (!std::exchange(body.queued_, true)) {
        staleBodies_.push_back(&body);
    }
}

void World::enqueue(Shape& shape) {
    if (!std::exchange(shape.queued_, true)) {
        staleShapes_.push_back(&shape);
    }
}

void World::enqueue(JointLink& joint) {
    if (!std::exchange(joint.queued_, true)) {
        staleJoints_.push_back(&joint);
    }
}

void World::forget(BodyLink& body) {
    for (std::vector<BodyLink*>* list : {&movable_, &moved_, &staleBodies_}) {
        std::erase(*list, &body);
    }
}

void World::forget(Shape& shape) {
    std::erase(staleShapes_, &shape);
    std::erase(placedShapes, &shape);
}

void World::forget(JointLink& joint) {
    std::erase(staleJoints_, &joint);
    std::erase(waitingJoints_, &joint);
}

void World::setMovable(BodyLink& body, bool movable) {
    if (!movable) {
        std::erase(movable_, &body);
    } else if (body.native().GetType() == b2_staticBody) {
        movable_.push_back(&body);
    }
}

void World::flushStale() {
    // A refresh may itself ask for a flush. The inner call returns, and the outer loop picks up
    // what was queued.
    if (flushing_) {
        return;
    }
    flushing_ = true;
    // Each kind of work can queue more, of its own kind too.
    while (!staleBodies_.empty() || !staleShapes_.empty() || !staleJoints_.empty()) {
        // Goes by index, because a refresh can add to the list and so move its elements.
        for (std::size_t i = 0; i < staleBodies_.size(); ++i) {
            staleBodies_[i]->refresh();
        }
        for (std::size_t i = 0; i < staleShapes_.size(); ++i) {
            staleShapes_[i]->refresh();
            // Cleared only after the refresh, so that a shape which withdraws itself on the way is
            // not queued again by its own `invalidate`.
            staleShapes_[i]->queued_ = false;
        }
        staleShapes_.clear();
        // Taken out whole, as the work may queue more; the lists trade places to keep their room.
        std::swap(staleBodies_, refreshedBodies_);
        // Mass comes after the shapes, once their fixtures are in place. The flag is cleared
        // first, so a body can queue itself for the next round.
        for (BodyLink* body : refreshedBodies_) {
            body->queued_ = false;
            body->refreshMass();
        }
        refreshedBodies_.clear();
        std::swap(staleJoints_, refreshedJoints_);
        for (JointLink* joint : refreshedJoints_) {
            joint->queued_ = false;
            // A joint that cannot be made yet is set aside, as queueing it again here would keep
            // the outer loop running for ever.
            if (!joint->refresh()) {
                waitingJoints_.push_back(joint);
            }
        }
        refreshedJoints_.clear();
    }
    flushing_ = false;
}

void World::forEachShapeNear(const Extent& extent, FunctionRef<void(Shape&)> visit) const {
    broadPhase.query(toSolver(extent), [&](int proxy) {
        Shape& shape = broadPhase.shape(proxy);
        // The boxes in the tree are larger than the shapes' extents, so each find is tested again.
        if (shape.extent.meets(extent)) {
            visit(shape);
        }
    });
}

void World::showWith(FunctionRef<void()> write, float blend) {
    // A transform tells of a move only once, until it has been read.
    const auto rearm = [this] {
        for (const Transform* transform : shownTransforms_) {
            transform->localToWorld();
        }
        shownTransforms_.clear();
    };
    showing = true;
    write();
    // The written transforms are done, so from here on `displace` takes any body.
    shower = nullptr;
    rearm();
    while (!displaced_.empty()) {
        // The body nearest the root goes first, since moving it also moves those below. The search
        // starts over each round, so bodies displaced on the way take their turn by depth as well.
        const auto top = std::ranges::min_element(
            displaced_, {}, [](const BodyLink* body) { return depthOf(body->owner); });
        BodyLink* body = *top;
        displaced_.erase(top);
        body->followAncestor(blend);
        rearm();
    }
    showing = false;
}

void World::displace(BodyLink& body) {
    // The body that is writing its own transform is not displaced by it, and no body is listed
    // twice.
    if (&body != shower && std::ranges::find(displaced_, &body) == displaced_.end()) {
        displaced_.push_back(&body);
    }
}

void World::step() {
    // Each step gives waiting joints one more try. The list is emptied first, as the flush may put
    // them back.
    for (JointLink* joint : std::exchange(waitingJoints_, {})) {
        enqueue(*joint);
    }
    flush();
    settlePlacedShapes();

    for (BodyLink* body : movable_) {
        body->beforeSolve(time::stepLength);
    }
    solver.Step(time::stepLength, velocityIterations, positionIterations);
    // Made anew in each step, and read by every `show` until the next.
    moved_.clear();
    for (BodyLink* body : movable_) {
        if (body->afterSolve()) {
            moved_.push_back(body);
        }
    }
    // Comes before the pairs, so that handlers find the transforms at the end of the step; its
    // flush also applies what the solve has queued.
    show(1.0f);

    pairs.update(broadPhase, columns);
    pairs.deliver();
}

void World::show(float blend) {
    flush();
    for (BodyLink* body : moved_) {
        // One call for each body, so that those displaced by it are settled before the next one
        // writes.
        showWith([&] { body->show(blend); }, blend);
    }
}

bool World::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    return Shape::of(*first).mayMeet(Shape::of(*second));
}

void World::settlePlacedShapes() {
    std::vector<Shape*>& placed = settling_;
    // Trading the lists lets a shape be placed anew during the loop without disturbing it; such a
    // shape waits for the next step.
    std::swap(placed, placedShapes);
    std::vector<Shape*>& neighbours = neighbours_;
    for (Shape* shape : placed) {
        shape->newlyPlaced_ = false;
        if (!shape->present() || shape->trigger) {
            continue;
        }
        const auto collect = [&](Shape& other) {
            // Exactly one of the two must be dynamic: that one may be buried, and the other is the
            // ground.
            if (!other.trigger && isDynamic(other) != isDynamic(*shape) && shape->mayMeet(other)) {
                neighbours.push_back(&other);
            }
        };
        // The columns find the same neighbours as the tree; the order is the tree's to say.
        const Extent near = shape->extent.grown(b2_aabbExtension);
        neighbours.clear();
        // With one neighbour or none there is no order to get wrong, so the tree is searched only
        // for two or more, or when the columns decline.
        if (!columns.forEachNear(near, collect) || neighbours.size() > 1) {
            neighbours.clear();
            forEachShapeNear(near, collect);
        }
        // Works from the gathered list, because `unbury` can move shapes and with them the columns
        // or the tree.
        for (Shape* other : neighbours) {
            isDynamic(*shape) ? unbury(*shape, *other) : unbury(*other, *shape);
        }
    }
    placed.clear();
    // Applies what the teleports have queued, before the solver runs.
    flush();
}

// The solver knows only the rim of large ground, so a body put inside would fall right through.
void World::unbury(Shape& buried, Shape& ground) {
    // There is a body, as the caller passes a dynamic shape here.
    BodyLink& body = *buried.body;
    body.native().SetAwake(true);
    const auto isRim = [](const Loop& loop) { return solvedAsRim(loop, b2_staticBody); };
    const Vec2 center = (buried.extent.min + buried.extent.max) / 2.0f;
    // Left alone are bodies held by joints, ground without a rim loop, and shapes whose centre is
    // outside the ground.
    if (!body.joints.empty() || std::ranges::none_of(ground.local.loops, isRim) ||
        !ground.inWorld().contains(center)) {
        return;
    }
    // Leads from the centre to the closest edge. For a centre 0.3 below a flat top this is (0,
    // 0.3), and the body rises by that and `b2_aabbExtension` more. Only the centre is sure to
    // pass that edge; the shape may still overlap the rim, where the solver can push it out.
    const Vec2 way = ground.inWorld().nearestEdgePoint(center) - center;
    const Pose pose = body.pose();
    body.teleport({pose.position + way + normalized(way) * b2_aabbExtension, pose.angle});
}

}  // namespace engine::physics::detail
