#pragma once

#include "engine/audio/sound_id.hpp"
#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

/// A hard coin in the world.
class KXObjectiveCoinBody : public Trigger2DEnterExitNotifier {
public:
    engine::audio::Id pickupSound;
    Ref<engine::Body> rb;

    void destroySelf() { engine::destroy(object()); }
    static void describe(engine::TypeBuilder<KXObjectiveCoinBody>& type);
};

/// Places one of a level's five hard coins. Once it has been collected, in any run, only its
/// marker shows. Any input spawns it; one that has appeared so appears again after a lost life.
class KXObjectiveCoin : public WithDepth<KXModifierWithTransform>,
                        public KXSpawnerInterface,
                        public KXOnceOnlyCue {
public:
    int index = 0;  ///< Its slot.
    bool autoSpawn = true;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    void spawnForGame();
    Ref<KXObjectiveCoinBody> Body() const { return body_; }
    bool taken() const { return taken_; }
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;

    bool givesOnCue() const override { return !autoSpawn; }
    bool cueCame() const override { return !autoSpawn && (body_ || taken_); }
    void giveAgain() override;

    static void describe(engine::TypeBuilder<KXObjectiveCoin>& type);

private:
    void whenStarted() override;
    void pickUp(engine::Collider& other);

    bool taken_ = false;
    bool started_ = false;
    bool spawnsOnStart_ = false;
    Ref<KXObjectiveCoinBody> body_;
    Ref<KXMap> map_;
};

}  // namespace quillon
