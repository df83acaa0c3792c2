#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/outline.hpp"
#include "engine/physics/detail/shape_columns.hpp"
#include "engine/physics/detail/shape_tree.hpp"

namespace engine {
class Collider;
}

namespace engine::physics::detail {

class BodyLink;
class World;
struct Pair;

/// The presence of a `Collider` in the world, for as long as it is switched on.
///
/// Every shape is in the world's own broad phase, which serves triggers and queries. Only solid
/// ones are known to the solver.
class Shape {
public:
    Collider& owner;
    BodyLink* body = nullptr;  ///< None in the static world.
    Outline local;             ///< In the body's space.
    Extent extent;             ///< In the world; may be a little too large.
    std::vector<Pair*> pairs;
    int layer = 0;
    bool trigger = false;
    ColumnSpan columnSpan;

    explicit Shape(Collider& owner);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    ~Shape();

    static Shape& of(b2Fixture& fixture);
    /// None while the collider is off.
    static Shape* of(const Collider& collider);

    const Outline& inWorld();
    bool present() const { return proxy_ != ShapeTree::none; }
    /// Whether the layer matrix and the colliders' own exceptions let the two meet.
    bool mayMeet(const Shape& other) const;

    /// Reads the collider again before the next step or query.
    void invalidate();
    void invalidateFixtures();
    void transformChanged();
    /// Asks again which colliders it may meet.
    void refilter();
    /// Ends all its pairs. It comes back, afresh, if it still belongs in the world.
    void withdraw();
    void leaveBody();

    /// Its body has moved in a step.
    void follow();
    /// It was put somewhere new, other than by a step.
    void placed();

private:
    friend class Pairs;
    friend class World;

    void refresh();
    void join(BodyLink* newBody);
    void dropFixtures();
    void buildFixtures();
    b2Body& solverBody() const;

    std::shared_ptr<World> world_;
    std::vector<b2Fixture*> fixtures_;
    Outline inWorld_;
    Extent localExtent_;
    int proxy_ = ShapeTree::none;
    std::uint64_t changedAt_ = 0;  ///< The step in which its pairs need a new test.
    bool queued_ = false;
    bool newlyPlaced_ = false;
    bool inWorldStale_ = true;
};

}  // namespace engine::physics::detail
