/*
 * Spawns heal and shield pickups on a map and handles their being taken. A KXHeal makes one
 * directly when `autoSpawn` is set, or through its input ports, where SpawnObject limits the rate
 * and replaces the previous pickup of that type. Both paths meet in spawnOfType, which builds the
 * pickup and hooks its trigger; when a character accepts it, the `taken` callback plays the heal's
 * animation or destroys the shield. The time and last object of each type are held in a shared
 * tracker, so several spawners count against the same limit.
 */
#include "level_objects/pickups/heal.hpp"

#include <array>

#include "animation/controllers/cutout_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "foundation/scene/level_host.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "hud/in_level/game_hud.hpp"
#include "menus/menu_manager.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

namespace Cash = ResourceCash::Cash;

namespace {

/// The last pickup of each type that was made during play in this level.
struct objectTracker : NVDependentSingelton::ISingelton {
    struct tracer {
        Ref<engine::SceneObject> lastOne;
        // Far enough in the past that the first spawn need not wait out the period.
        float time = -100000;

        bool isGeneratingAllowed() const {
            return engine::time::now() >= time + KXHeal::MIN_ITEM_SPAWN_PERIOD;
        }

        /// Answers the one before.
        Ref<engine::SceneObject> newObjectGenerated(engine::SceneObject& pickup) {
            time = engine::time::now();
            return std::exchange(lastOne, pickup);
        }
    };

    // Indexed by the numeric value of KXHeal::Type; `at` throws for a type without a slot here.
    std::array<tracer, 2> tracers;
};

Ref<KXHealBody> makePickup(const Cash::Slot<KXHealBody>& slot, engine::Transform* parent,
                           Vec3 position, bool kinematic, Ref<engine::Body>& rb) {
    const auto pickup = Cash::Instantiate(slot, parent);
    pickup->Tr().setLocalPosition(position);
    pickup->destroyMe = [](KXHealBody& buried) { engine::destroy(buried.object()); };
    pickup->object().setLayer(layers::pickups);
    // A kinematic pickup can be passed through, while one moved by physics keeps a solid collider
    // and can rest on the ground.
    pickup->component<engine::Collider>()->setTrigger(kinematic);
    rb = OrvexExtensionMethods::getOrAddComponent<engine::Body>(*pickup);
    rb->setKinematic(kinematic);
    return pickup;
}

bool isOnHeroLayer(const engine::Collider& collider) {
    // The layer is read from the body, not from the collider that was touched, so a collider
    // without a body never counts.
    return collider.body() && collider.body()->layer() == layers::hero;
}

void showRefusal(KXHealBody& heal, const NVWalkingGameCharacter& walker) {
    const auto context = KXLevelContext::Shared();
    // Only the current map's own character gets the refusal animations; another walker at full
    // health is turned away without any.
    if (const auto map = context->CurrentMap(); map && &map->character->character() == &walker) {
        heal.playFailForHeal();
        context->menuManager->gameHud->playHealTakeFailAnim();
    }
}

}  // namespace

void KXHealBody::playFailForHeal() {
    anim->PlayOneTime(refuseGroup);
}

void KXHealBody::whenCreated() {
    // Solid colliders on a walkable layer destroy the pickup, and triggers are ignored.
    // `destroyMe` is looked up at the moment of contact, so it may be assigned after this hook is
    // set.
    destroyNotifier->TriggerEnterAction = bind([this](engine::Collider& other) {
        if (!other.isTrigger() && layers::inMask(layers::walkableMask, other.layer())) {
            destroyMe(*this);
        }
    });
}

void KXHealBody::describe(engine::TypeBuilder<KXHealBody>& type) {
    type.field("anim", &KXHealBody::anim)
        .field("notifier", &KXHealBody::notifier)
        .field("destroyNotifier", &KXHealBody::destroyNotifier);
}
ENGINE_REGISTER(KXHealBody);

void KXHeal::init(KXMap& map) {
    // Kept even without `autoSpawn`, because the input ports spawn on this map later.
    map_ = map;
    if (autoSpawn) {
        spawn();
    }
}

Value KXHeal::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Spawn:
            spawnWithFlowControl();
            break;
        case In::SpawnAt:
            if (const auto pickup = spawnWithFlowControl()) {
                // The pickup is made at this object's own position and then moved. If it came too
                // soon after the last one, the result is null and the payload goes unused.
                pickup->setLocalPosition(payload.asVector());
            }
            break;
    }
    return {};
}

// This path skips the rate limit and leaves the tracker alone, so a later spawn through the ports
// does not remove this pickup. It also fires Out::Taken, which the flow-controlled path does not.
void KXHeal::spawn() {
    const Taken taken = bind([this](engine::SceneObject& pickup) {
        handleTake(pickup);
        fireTrigger(Out::Taken, this);
    });
    body_ = spawnOfType(type, &map_->transform(), pos3(), kinematic, taken, rb_);
}

Ref<engine::Transform> KXHeal::spawnWithFlowControl() {
    Ref<engine::Body> body;
    return SpawnObject(type, &map_->transform(), pos3(), kinematic, bind(&KXHeal::handleTake),
                       body);
}

void KXHeal::handleTake(engine::SceneObject& pickup) {
    if (type == Type::Heal) {
        // A heal remains until its animation ends, while a shield is destroyed at once.
        takeAndDestroy(*pickup.component<KXHealBody>()->anim, *map_);
    } else {
        engine::destroy(pickup);
    }
}

Ref<engine::Transform> KXHeal::SpawnObject(Type type, engine::Transform* parent, Vec3 position,
                                           bool kinematic, Taken taken, Ref<engine::Body>& rb) {
    auto* tracker = NVDependentSingelton::Instance()->InstanceForType<objectTracker>(
        std::make_shared<objectTracker>);
    objectTracker::tracer& tracer = tracker->tracers.at(static_cast<int>(type));
    if (!tracer.isGeneratingAllowed()) {
        // Clears the caller's body reference as well, so that it does not keep pointing at an
        // earlier pickup.
        rb = nullptr;
        return nullptr;
    }
    const auto pickup = spawnOfType(type, parent, position, kinematic, taken, rb);
    // The new pickup is recorded before the former one is destroyed, leaving at most one of each
    // type from this path.
    engine::destroy(tracer.newObjectGenerated(pickup->object()));
    return pickup;
}

Ref<engine::Transform> KXHeal::spawnOfType(Type type, engine::Transform* parent, Vec3 position,
                                           bool kinematic, const Taken& taken,
                                           Ref<engine::Body>& rb) {
    if (type == Type::Heal) {
        return spawnHealth(parent, position, kinematic, taken, rb)->Tr();
    }
    return spawnShield(parent, position, kinematic, taken, rb);
}

Ref<KXHealBody> KXHeal::spawnHealth(engine::Transform* parent, Vec3 position, bool kinematic,
                                    Taken taken, Ref<engine::Body>& rb) {
    const auto heal = makePickup(Cash::Quillon_map_templates__can_template_KXHealBody, parent,
                                 position, kinematic, rb);
    heal->notifier->TriggerEnterAction = heal->bind([heal, taken](engine::Collider& other) {
        const auto walker = NVWalkingGameCharacter::getCharacterFromCollider(&other);
        if (!walker || !isOnHeroLayer(other)) {
            return;
        }
        // gotHeal already adds the health when it succeeds, so it must be called once per pickup.
        // On refusal the trigger stays hooked, and the same pickup can be taken on a later entry.
        if (!gotHeal(*walker)) {
            showRefusal(*heal, *walker);
            return;
        }
        heal->notifier->TriggerEnterAction =
            nullptr;  // His other colliders may enter in the same step.
        taken(heal->object());
    });
    return heal;
}

Ref<engine::Transform> KXHeal::spawnShield(engine::Transform* parent, Vec3 position, bool kinematic,
                                           Taken taken, Ref<engine::Body>& rb) {
    const auto shield = makePickup(Cash::Quillon_Characters__shield_template_KXHealBody, parent,
                                   position, kinematic, rb);
    rb->setMass(0.05f);
    rb->setFreezeRotation(true);
    rb->setInterpolated(true);
    shield->notifier->TriggerEnterAction = shield->bind([shield, taken](engine::Collider& other) {
        const auto hero = KXCharacter2::getCharacterFromCollider(&other);
        // gotShield is asked last, so it is not called for colliders off the hero layer. When it
        // answers false the shield stays where it is, without a refusal animation.
        if (hero && isOnHeroLayer(other) && hero->gotShield()) {
            taken(shield->object());
        }
    });
    return shield->Tr();
}

// Turning off simulation keeps the body from moving or touching anything while the animation
// plays. The play time is read after the animation has started, so the delay before destruction
// matches the take animation.
void KXHeal::takeAndDestroy(TBAnimationController& anim, KXMap& map) {
    anim.playOneTime(KXHealBody::takeGroup);
    const auto body = anim.componentInParents<engine::Body>();
    body->setSimulated(false);
    map.addAction(anim.getCurrentAnimsPlayTime(), nullptr,
                  body->bind([body] { engine::destroy(body->object()); }));
}

// Restores one point: 2 of 3 becomes 3 and answers true, while 3 of 3 is left alone and answers
// false, which keeps the pickup from being used up.
bool KXHeal::gotHeal(NVWalkingGameCharacter& character) {
    KXAmount& health = character.health;
    if (health.current() >= health.max()) {
        return false;
    }
    health.setCurrent(health.current() + 1);
    return true;
}

// Places the bare template without going through makePickup or spawnHealth, so no take callback is
// attached here.
Ref<engine::Transform> KXHeal::spawnObject(engine::Transform* parent) {
    const auto preview =
        Cash::Instantiate(Cash::Quillon_map_templates__can_template_KXHealBody, parent);
    preview->Tr().setLocalPosition(pos3());
    return preview->Tr();
}

void KXHeal::describe(engine::TypeBuilder<KXHeal>& type) {
    type.base<KXModifierPos>()
        .field("type", &KXHeal::type)
        .field("kinematic", &KXHeal::kinematic)
        .field("autoSpawn", &KXHeal::autoSpawn);
}
ENGINE_REGISTER(KXHeal);

}  // namespace quillon
