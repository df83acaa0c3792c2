#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/physics/detail/shape_tree.hpp"

namespace engine::physics::detail {

class Shape;
class ShapeColumns;

/// Two shapes that touch, or, if one is a trigger, that are close enough to be watched.
struct Pair {
    struct Touch {
        Vec2 point;
        Vec2 normal;  ///< From the second shape toward the first.
    };

    Shape* first = nullptr;  ///< Both are none once the pair has ended.
    Shape* second = nullptr;
    std::vector<b2Contact*> contacts;  ///< The solver's, one for each two pieces that touch.
    std::vector<Touch> touches;
    std::uint64_t touchesReadAt = 0;
    Vec2 impactVelocity;
    bool trigger = false;
    bool touching = false;
    bool fresh = true;  ///< Made in this step.
    bool entered = false;

    Shape& other(const Shape& shape) const { return &shape == first ? *second : *first; }
};

/// Follows which colliders touch from step to step, and tells their objects.
///
/// The solver makes the pairs of solid shapes; the pairs with a trigger come from the broad phase,
/// in the order in which its searches for the moved shapes answer them.
class Pairs : public b2ContactListener {
public:
    /// Counts the overlap passes: this is the number of the next one.
    std::uint64_t pass() const { return pass_; }
    static Pair* find(const Shape& first, const Shape& second);

    /// Finds what the triggers overlap, after a solve.
    void update(ShapeTree& broadPhase, const ShapeColumns& columns);
    /// Sends exits, then enters and stays. Handlers may change anything.
    void deliver();
    void end(Pair& pair);

    void appendContacts(Pair& pair, const Shape& own, std::vector<ContactPoint>& points) const;

private:
    /// What each side of a pair is told.
    struct Notice {
        Collision ofFirst;
        Collision ofSecond;
        Ref<Body> firstBody;
        Ref<Body> secondBody;
        bool trigger = false;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void findNewOverlaps(ShapeTree& broadPhase, const ShapeColumns& columns);
    bool wouldPair(const ShapeTree& broadPhase, int mover, int other) const;
    void pairAnew(const ShapeTree& broadPhase, int mover, int other);
    Pair& add(Shape& first, Shape& second);
    void updateOverlap(Pair& pair, const ShapeTree& broadPhase);
    void part(Pair& pair);
    void readTouches(Pair& pair) const;
    /// `spare` gives up the room of its lists.
    Notice noticeOf(Pair& pair, Notice spare) const;

    std::vector<std::unique_ptr<Pair>> pairs_;
    std::vector<Notice> exits_;
    Notice lastStay_;
    std::uint64_t pass_ = 1;
};

}  // namespace engine::physics::detail
