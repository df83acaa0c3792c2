#pragma once

#include "logic/graph/slotful.hpp"

namespace quillon {

class NVFeet;

/// Shows a character's shadow while its feet are on the ground.
class NVShadow : public engine::Component {
public:
    Ref<NVFeet> feet;
    Ref<engine::SpriteRenderer> shadow;

    static void describe(engine::TypeBuilder<NVShadow>& type);

private:
    void eachFrame() override;
};

/// Names a template to leave at a character's feet. Its ports only switch it on and off.
class KXWCSpawnObjectFromFoot : public engine::Component, public NVISlotful {
public:
    Ref<engine::Transform> objectRes;
    Ref<engine::Transform> tr;
    float lastSpawnTime = 0.0f;
    Vec3 lastSpawnPos;

    /// Port 1 switches it off, and any other on.
    Value handleInput(int port, const Value& payload) override;

    void resetForEditor() { setEnabled(false); }
    void selectForEditor() { tr = transform(); }

    static void describe(engine::TypeBuilder<KXWCSpawnObjectFromFoot>& type);
};

}  // namespace quillon
