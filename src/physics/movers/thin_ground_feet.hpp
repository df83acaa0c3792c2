#pragma once

#include "physics/movers/feet.hpp"

namespace quillon {

/// Feet that also stand on thin ground, which the body does not collide with: they hold it up
/// there, and stand in for friction.
class ThinGroundFeet : public NVFeet {
public:
    engine::LayerMask thinGroundLayerMask = layers::maskOf(layers::thinGround);
    Ref<engine::PhysicsMaterial> material;  ///< For the friction on thin ground.
    bool isGroundThin = false;
    /// Starts the probe higher while the body falls, so that it cannot skip a ledge.
    bool alterCheckDistanceWithSpeed = false;
    float extraCheck = 0.0f;

    bool isThin(const engine::Collider& collider) const;
    bool goDown() override;

    static void describe(engine::TypeBuilder<ThinGroundFeet>& type);

private:
    virtual engine::RayHit probe(Vec2 origin, Vec2 direction, float length) const = 0;
    virtual bool pushesThinGround() const = 0;

    void rayControl() override;
    engine::RayHit findGround();
    /// False when the body is on its way up through it.
    bool restOn(const engine::RayHit& hit);
};

/// Thin-ground feet that probe with a ray, and let a resting body sleep.
class NVFeetPlus : public ThinGroundFeet {
public:
    bool addForceToThinGround = false;

    void fixedUpdate(bool updateRotation) override;
    bool canSleep() const;

    static void describe(engine::TypeBuilder<NVFeetPlus>& type);

private:
    engine::RayHit probe(Vec2 origin, Vec2 direction, float length) const override;
    bool pushesThinGround() const override { return addForceToThinGround; }

    bool sleeping_ = false;
};

/// Thin-ground feet for a wide body, which probe with a circle.
class NVThickMover : public ThinGroundFeet {
public:
    float thickness = 0.0f;  ///< The circle's diameter.

    static void describe(engine::TypeBuilder<NVThickMover>& type);

private:
    engine::RayHit probe(Vec2 origin, Vec2 direction, float length) const override;
    bool pushesThinGround() const override { return true; }
};

}  // namespace quillon
