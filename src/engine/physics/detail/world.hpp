#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/detail/outline.hpp"
#include "engine/physics/detail/pairs.hpp"
#include "engine/physics/detail/shape_columns.hpp"
#include "engine/physics/detail/shape_tree.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics::detail {

class BodyLink;
class JointLink;

/// The runtime's one 2D world. Changes to the scene are queued, and reach the solver together
/// before the next step or query, so that a component can be set up in any order.
class World : private b2ContactFilter {
public:
    Pairs pairs;
    b2World solver{b2Vec2_zero};
    b2Body* ground = nullptr;  ///< Holds the colliders that have no body.
    ShapeTree broadPhase;      ///< Of all shapes, triggers too.
    ShapeColumns columns;      ///< The same shapes again, for quick searches in any order.
    std::vector<Shape*> placedShapes;
    Vec3 gravity3D;
    bool queriesHitTriggers = true;
    bool castsHitFromInside = true;

    bool showing = false;        ///< Bodies are writing their transforms.
    BodyLink* shower = nullptr;  ///< The one that is at it.

    World();

    /// Whatever is in the world shares it, so neither has to end first.
    static const std::shared_ptr<World>& shared();

    bool layersMeet(int first, int second) const { return meetings_.at(first).contains(second); }
    void setLayersMeet(int first, int second, bool meet);
    void setGravity(Vec2 gravity);

    void enqueue(BodyLink& body);
    void enqueue(Shape& shape);
    void enqueue(JointLink& joint);
    void forget(BodyLink& body);
    void forget(Shape& shape);
    void forget(JointLink& joint);
    void setMovable(BodyLink& body, bool movable);
    /// Applies the queued changes.
    void flush() {
        if (!staleBodies_.empty() || !staleShapes_.empty() || !staleJoints_.empty()) {
            flushStale();
        }
    }

    void forEachShapeNear(const Extent& extent, FunctionRef<void(Shape&)> visit) const;

    /// Runs `write`, in which bodies set their own transforms, then settles the bodies below them.
    void showWith(FunctionRef<void()> write, float blend);
    void noteShown(const Transform& transform) { shownTransforms_.push_back(&transform); }
    void displace(BodyLink& body);

    void step();
    /// Shows the bodies that moved in the last step `blend` of the way through it.
    void show(float blend);

private:
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;

    void flushStale();
    void settlePlacedShapes();
    static void unbury(Shape& buried, Shape& ground);

    std::array<LayerMask, layerCount> meetings_;
    std::vector<BodyLink*> movable_;
    std::vector<BodyLink*> moved_;
    std::vector<BodyLink*> displaced_;
    std::vector<const Transform*> shownTransforms_;
    std::vector<BodyLink*> staleBodies_;
    std::vector<Shape*> staleShapes_;
    std::vector<JointLink*> staleJoints_;
    // Scratch room, kept from one step to the next.
    std::vector<BodyLink*> refreshedBodies_;
    std::vector<JointLink*> refreshedJoints_;
    std::vector<Shape*> settling_;
    std::vector<Shape*> neighbours_;
    std::vector<JointLink*> waitingJoints_;  ///< For a body that is not in the scene yet.
    bool flushing_ = false;
};

}  // namespace engine::physics::detail
