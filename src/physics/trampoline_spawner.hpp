#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVTrampoline;

/// Places a trampoline, and reports its throws.
class NVTrampolineSpawner : public KXModifierObj, public KXSpawnerInterface {
public:
    /// Any other port switches it on.
    enum class In { SwitchOff = 1 };
    /// The throws carry the thrown body. The other two are fired when the level starts.
    enum class Out { FastThrow, SlowThrow, Body, Transform };

    Ref<NVTrampoline> trampolineRes;
    Ref<NVTrampoline> body;
    float fastVelocity = -1.0f;  ///< Always replaces the template's, so every level must set it.
    bool addRb = false;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    Value triggerOutputForEditor(int port) override;

    static void describe(engine::TypeBuilder<NVTrampolineSpawner>& type);

private:
    Ref<engine::Body> kinematicBody() const;
};

}  // namespace quillon
