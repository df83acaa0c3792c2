#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/detail/pose.hpp"

namespace engine {
class Body;
}

namespace engine::physics::detail {

class JointLink;
class Shape;
class World;

/// Ties a `Body` to its counterpart in the solver, and keeps that in step with the transform.
class BodyLink {
public:
    Body& owner;
    std::vector<Shape*> shapes;
    std::vector<JointLink*> joints;
    std::optional<Vec2> destination;  ///< Of the next step.
    std::optional<float> finalAngle;  ///< Of the next step, in radians.
    Vec2 velocityBeforeSolve{0.0f};

    explicit BodyLink(Body& owner);
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;
    ~BodyLink();

    /// The body's link, made on first use. None for a template, or a body that was never active.
    static BodyLink* of(const Body& body);

    /// The solver's body, after every pending change of the scene has reached it.
    b2Body& current();
    b2Body& native() const { return *native_; }
    Pose pose() const;
    /// The pose of the transform, as of the last time that the two were compared.
    const Pose& shown() const { return shown_; }

    /// Takes over all settings of the owner.
    void configure();
    void invalidateMass();
    void transformChanged();
    void teleport(const Pose& pose);

private:
    friend class World;

    void refresh();
    void refreshMass();
    void refreshRail();
    void adoptTransform();
    void moveNative(const Pose& pose);

    void beforeSolve(float seconds);
    /// True when the body moved.
    bool afterSolve();
    /// Writes the transform, `blend` of the way through the last step.
    void show(float blend);
    /// Reacts to an ancestor body having written its transform.
    void followAncestor(float blend);

    std::shared_ptr<World> world_;
    b2Body* native_ = nullptr;
    b2Joint* rail_ = nullptr;  ///< Holds x while that is frozen.
    Pose previous_;
    Pose shown_;
    float spinBeforeSolve_ = 0.0f;
    bool awakeBeforeSolve_ = true;
    bool queued_ = false;
    bool transformStale_ = false;
    bool massStale_ = false;
};

}  // namespace engine::physics::detail
