#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVWalkingGameCharacter;
class TBAnimationController;
class Trigger2DEnterExitNotifier;

/// A heal or a shield in the world.
class KXHealBody : public engine::Component {
public:
    /// The animation groups of a heal.
    enum Group { dropGroup = 1, takeGroup = 2, refuseGroup = 3 };

    Callback<void(KXHealBody&)> destroyMe;
    Ref<TBAnimationController> anim;
    Ref<Trigger2DEnterExitNotifier> notifier;         ///< Where the hero takes it.
    Ref<Trigger2DEnterExitNotifier> destroyNotifier;  ///< Ground in here has buried it.

    engine::Transform& Tr() const { return transform(); }
    void playFailForHeal();

    static void describe(engine::TypeBuilder<KXHealBody>& type);

private:
    void whenCreated() override;
};

/// Places a heal or a shield, at the start of the level or on an input.
class KXHeal : public KXModifierPos, public KXSpawnerInterface {
public:
    enum class In { Spawn, SpawnAt };
    enum class Out { Taken };  ///< Only for the pickup that is there from the start.
    enum class Type { Shield, Heal };
    using Taken = Callback<void(engine::SceneObject& pickup)>;

    static constexpr float MIN_ITEM_SPAWN_PERIOD = 6;

    Type type = Type::Shield;
    bool kinematic = true;  ///< Otherwise it falls.
    bool autoSpawn = true;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    void spawn();
    Ref<engine::Transform> spawnWithFlowControl();
    Ref<engine::Transform> body() const { return body_; }
    Ref<engine::Body> rb() const { return rb_; }

    /// Keeps pickups rare: it replaces the last one of that type that it made, and answers none
    /// within MIN_ITEM_SPAWN_PERIOD of it.
    static Ref<engine::Transform> SpawnObject(Type type, engine::Transform* parent, Vec3 position,
                                              bool kinematic, Taken taken, Ref<engine::Body>& rb);
    static Ref<KXHealBody> spawnHealth(engine::Transform* parent, Vec3 position, bool kinematic,
                                       Taken taken, Ref<engine::Body>& rb);
    static Ref<engine::Transform> spawnShield(engine::Transform* parent, Vec3 position,
                                              bool kinematic, Taken taken, Ref<engine::Body>& rb);

    /// Plays a heal's take animation, and then destroys it.
    static void takeAndDestroy(TBAnimationController& anim, KXMap& map);
    /// Gives one point of health, unless the character has no room for it.
    static bool gotHeal(NVWalkingGameCharacter& character);

    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXHeal>& type);

private:
    static Ref<engine::Transform> spawnOfType(Type type, engine::Transform* parent, Vec3 position,
                                              bool kinematic, const Taken& taken,
                                              Ref<engine::Body>& rb);
    void handleTake(engine::SceneObject& pickup);

    Ref<engine::Transform> body_;
    Ref<engine::Body> rb_;
    Ref<KXMap> map_;
};

}  // namespace quillon
