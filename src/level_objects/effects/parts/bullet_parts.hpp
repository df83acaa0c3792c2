#pragma once

#include "level_objects/effects/effect_part.hpp"

namespace quillon {

class KXBasicBullet;

/// What the parts that throw pooled bullets have in common. Angles are in degrees.
class BulletThrowingPart : public NVFEComponent {
public:
    float minAngle = 60.0f;
    float maxAngle = 120.0f;
    float bulletStartOffset = 1.0f;
    Ref<KXBasicBullet> bulletRes;

    static void describe(engine::TypeBuilder<BulletThrowingPart>& type);

protected:
    void throwBullet(float angle, float speed) const;
};

/// Throws an even fan of bullets, a frame after its effect starts.
class NVFESpreadBullets : public BulletThrowingPart {
public:
    float velocity = 10.0f;
    int count = 3;

    void Play() override { setEnabled(true); }
    void Stop() override { setEnabled(false); }
    void Pause() override { setEnabled(false); }
    bool isVisible() override { return enabled(); }

    static void describe(engine::TypeBuilder<NVFESpreadBullets>& type);

private:
    void eachFrame() override;
};

/// Throws bullets at random when it is asked whether it shows, which is once every part listed
/// before it has ended. So list it last.
class NVFERandomSpreadBullet : public BulletThrowingPart {
public:
    int minCount = 1;
    int maxCount = 3;
    float minVelocity = 5.0f;
    float maxVelocity = 10.0f;

    bool isVisible() override;

    static void describe(engine::TypeBuilder<NVFERandomSpreadBullet>& type);
};

}  // namespace quillon
