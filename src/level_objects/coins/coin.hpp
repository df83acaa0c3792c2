#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXRigidbody2DChild;
class TBAnimationController;

/// A coin in the world. Coins are pooled, and serve both placed groups and rewards.
class KXCoinBehaviour : public engine::Component {
public:
    Ref<TBAnimationController> animController;
    Ref<KXRigidbody2DChild> rbChild;
    Ref<engine::Collider> col;

    engine::Body& rb() const;
    bool interpolation() const;
    void setInterpolation(bool interpolated);
    float rotation() const;
    void setRotation(float degrees);

    /// Reads with z 0. A z that is written moves only the picture.
    Vec3 position() const;
    void setPosition(Vec3 position);

    /// How far it reaches from its middle: its collider's radius, when that is a circle.
    float radius() const;

    bool collisionEnabled() const;
    void setCollisionEnabled(bool enabled);

    /// Fades a coin that was collected in an earlier run.
    void setColorTaken(bool taken);

    Ref<engine::Transform> parent() const;
    /// The coin stays where it is.
    void setParent(engine::Transform* parent);
    /// Makes it ride along: by following `followRb` when there is one, or else under `follow`.
    void setParent(engine::Transform* level, engine::Transform* follow, engine::Body* followRb);

    static void describe(engine::TypeBuilder<KXCoinBehaviour>& type);

private:
    void whenCreated() override;
    void whenStarted() override;
    void whenEnabled() override;
    void whenDisabled() override;

    engine::Routine showOncePlaced();

    Vec2 pos_;
    float defaultAnimZ_ = 0;
};

}  // namespace quillon
