#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVFullEffectCash;
class TBAnimationController;

/// Throws what falls into its trigger along its up axis: fast when that is an attack, else slowly.
class NVTrampoline : public engine::Component {
public:
    enum class Mode { Slow, Fast };

    /// On a body's object, has a say in its throws.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// False refuses the throw. `trampoline` is none when something else throws.
        virtual bool throwedByTrampoline(NVTrampoline* trampoline, Mode mode,
                                         engine::Collider& throwedCollider,
                                         float controlDisabledTime) = 0;
        virtual Vec3 location() const = 0;
        virtual void setLocation(Vec3 location) = 0;
    };

    using ThrowEvent = Callback<void(Mode, engine::Body&)>;

    /// How far above the trampoline a throw starts.
    static constexpr float throwStartYOffset = 1.5f;

    Ref<TBAnimationController> animController;
    int slowJumpAnim = 0;
    int fastJumpAnim = 0;
    float slowThrowVelocity = 0.0f;
    float fastThrowVelocity = 0.0f;
    float maxImpulse = 0.0f;  ///< Heavy bodies are thrown more slowly.
    int side = 0;
    Ref<engine::Transform> tr;  ///< Its own, unless authored.
    ThrowEvent onThrow;
    float controlDisableTime = 0.2f;
    Ref<NVFullEffectCash> effectCash;  ///< With `effectIndex`, the effect of a fast throw.
    int effectIndex = 0;

    /// Switches its collider, and leaves the component as it is.
    void setEnabled(bool enabled);
    /// How high a body rises when thrown at that speed.
    static float velocityToHeight(float speed);

    static void describe(engine::TypeBuilder<NVTrampoline>& type);

private:
    void whenCreated() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void launch(engine::Body& body, Mode mode);

    float lastThrowTime_ = 0.0f;
};

/// Stands on a body's object for a listener that is elsewhere.
class NVTrampolineJumperAdapter : public engine::Component, public NVTrampoline::Listener {
public:
    Ref<NVTrampoline::Listener> listener;

    bool throwedByTrampoline(NVTrampoline* trampoline, NVTrampoline::Mode mode,
                             engine::Collider& throwedCollider, float controlDisabledTime) override;
    Vec3 location() const override { return listener->location(); }
    void setLocation(Vec3 location) override { listener->setLocation(location); }

    static void describe(engine::TypeBuilder<NVTrampolineJumperAdapter>& type);
};

}  // namespace quillon
