#pragma once

#include "foundation/core.hpp"

namespace quillon {

class ITBAnimation;
class TBAnimationController;
class TBMultiAnimationSync;

/// A grown mushroom: a small body jointed to the ground, which throws the hero while it is young
/// and wilts soon after.
class KXMushroom2 : public engine::Component {
public:
    /// Takes a mushroom back once it has wilted.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void handleDestruction(KXMushroom2& mushroom) = 0;
    };

    enum class State { Normal, Dying };

    static constexpr float LIFE_TIME = 1.7f;

    Ref<TBAnimationController> animController;
    Ref<engine::Joint> bottomJoint;  ///< Its connected anchor is the root.
    Ref<engine::Joint> topJoint;
    Ref<KXMushroom2> res;  ///< The template that it was made from.
    Ref<engine::Collider> col;
    Ref<TBMultiAnimationSync> animList;          ///< Optional; takes the colour.
    Ref<engine::Transform> bodyAcnhor;           ///< The stem, which is stretched to the root.
    Ref<engine::Transform> smallMushroomsAchor;  ///< The decoration that stays on the root.

    static Ref<KXMushroom2> construct(const Ref<KXMushroom2>& original, Listener* listener);
    void init(const Ref<KXMushroom2>& original, Listener* listener);
    void grow(Vec3 start, Vec3 end, engine::Body& parentRb, Vec2 normal);
    void die();

    engine::Color Color() const;
    void setColor(engine::Color color);
    Vec3 dir() const { return dir_; }
    /// Infinite once it is dying.
    float age() const;
    /// Tells one life of a pooled mushroom from the next.
    int timesGrown() const { return timesGrown_; }
    Vec2 groundNormal() const;
    Ref<engine::Body> groundRb() const;
    float heightMultiplier() const { return 1.0f; }
    Vec3 position() const;
    engine::Body& rb() const;
    engine::Transform& tr() const;
    ITBAnimation& anim() const;

    static void describe(engine::TypeBuilder<KXMushroom2>& type);

private:
    void eachFrame() override;

    void updateStem();

    Ref<Listener> listener_;
    Vec3 dir_;
    float birthTime_ = 0.0f;  ///< While dying, when the wilting ends.
    Vec2 groundNormal_;       ///< In the ground body's space.
    int selectedAnimIndex_ = 0;
    State state_ = State::Normal;
    int timesGrown_ = 0;
};

/// Finds the mushroom behind something that was touched; none when it is not one.
namespace KXMushroom {
Ref<KXMushroom2> getMushroomFromRigidbody(const engine::Body* body);
Ref<KXMushroom2> getMushroomFromCollider(const engine::Collider* collider);
Ref<KXMushroom2> getMushroomFromCollision(const engine::Collision& collision);
}  // namespace KXMushroom

}  // namespace quillon
