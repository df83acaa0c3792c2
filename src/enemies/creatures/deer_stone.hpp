#pragma once

#include "engine/audio/sound_id.hpp"
#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

class KXAmount;
class KXDeerStone;
class NVWalkingGameCharacter;
class TBAnimationController;

/// A spirit that floats on a spring after whoever carries it.
class KXDeerSpirit : public Trigger2DEnterExitNotifier {
public:
    Vec2 distance{1.5f, 2.0f};  ///< How far it may lag behind the carrier, and its height above.
    float spring = 0.05f;
    Ref<KXDeerStone> spawner;
    Ref<NVWalkingGameCharacter> target;  ///< The carrier.
    engine::audio::Id pickupSound;
    engine::audio::Id looseSound;
    engine::audio::Id winEvent;

    bool followingCharacter() const { return target != nullptr; }
    void followCharacter(NVWalkingGameCharacter& carrier);
    void unfollowTarget();
    void setTaken();

    static void describe(engine::TypeBuilder<KXDeerSpirit>& type);

private:
    void eachFrame() override;

    Vec2 anchor_;
    Vec2 velocity_;
};

/// One end of an errand: the place where a spirit waits, or the stone that it must be brought to
/// without its carrier being hurt.
class KXDeerStone : public KXModifierPos, public KXSpawnerInterface, public KXStatefulInterface {
public:
    enum class Type { Spirit, Stone };

    Type type = Type::Spirit;
    Ref<KXDeerSpirit> spirit;
    bool taken = false;

    void init(KXMap& level) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;
    SavedState State() const override { return {taken}; }
    void setState(const SavedState& state) override;

    static void describe(engine::TypeBuilder<KXDeerStone>& type);

private:
    void handleTriggerEnter(engine::Collider& other);
    void offerSpirit(const engine::Collider& other);
    void receiveSpirit(const engine::Collider& other);
    void carrierHealthChanged(KXAmount& health, float old);
    void stopWatchingCarrier();
    void markTaken();
    void showArrival(bool animated);

    Ref<Trigger2DEnterExitNotifier> trigger_;
    Ref<TBAnimationController> stone_;
    Ref<KXMap> map_;
    bool temporaryDisabled_ = false;
};

}  // namespace quillon
