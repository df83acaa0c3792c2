#pragma once

#include "logic/damage/sided.hpp"

namespace quillon {

class KXBasicBullet;

/// Fires one of its bullets when an authored event, such as that of a clip, calls `throwBullet`.
class KXMultiBasicBulletShooter : public engine::Component {
public:
    /// What of the root's placement bears on the velocity.
    enum class VelocityTransformMethod { None, Scale, Rotation };

    struct ThrowData {
        Ref<KXBasicBullet> res;
        Vec2 velocity;
        Vec3 throwOffset;  ///< In the root's space.
        float delay = 0.0f;

        static void describe(engine::TypeBuilder<ThrowData>& type);
    };

    Ref<engine::Transform> throwerRoot;
    VelocityTransformMethod velocityTransformMethod = VelocityTransformMethod::None;
    std::vector<ThrowData> throwDatas;
    AuthoredEvent<const KXSided::HitArgs&, int> onHit;  ///< With the victim's side.

    /// Replaces a shot that is still pending. An index out of range does nothing.
    void throwBullet(int index);
    void cancelLastBullet() { setEnabled(false); }

    static void describe(engine::TypeBuilder<KXMultiBasicBulletShooter>& type);

private:
    void whenCreated() override { cancelLastBullet(); }
    void eachFrame() override;
    Vec2 inWorld(Vec2 velocity) const;

    float time_ = 0.0f;  ///< When the pending shot is due.
    int effectIndex_ = 0;
};

}  // namespace quillon
