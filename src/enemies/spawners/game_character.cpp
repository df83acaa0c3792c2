/*
 * Spawns characters from a template, at level start or on input, and turns their events into
 * triggers and rewards. `init` has to come first, since both spawning and rewarding use the map it
 * stores. `fire` builds the character through `spawnObject`, then sets its physics, announces its
 * body, gives it its scripted actions and listens to it. The reward flags belong to the node and
 * not to one character, so repeated spawns share them. The collector is independent: it gathers
 * scripts from its inputs and kills their characters through their health.
 */
#include "enemies/spawners/game_character.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/controller.hpp"
#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/pickups/heal.hpp"

namespace quillon {

namespace {

constexpr Vec2 healThrow{0.0f, 15.0f};

}  // namespace

bool KXGameCharacter::dropHeal(NVWalkingGameCharacter& dead, KXMap& level) {
    // The roll must fall below the probability: at 0.2, a roll of 0.15 drops a heal and 0.2 does
    // not.
    if (!dead.controller->feet ||
        engine::random::fraction() >= KXGameValues::Shared()->gamePlayMonsterDropHealProbability) {
        return false;
    }
    // Finds the heal through the object it is passed, as the heal does not exist yet when this is
    // bound.
    const auto taken = level.bind([&level](engine::SceneObject& pickup) {
        KXHeal::takeAndDestroy(*pickup.component<KXHealBody>()->anim, level);
    });
    Ref<engine::Body> body;
    if (const auto heal = KXHeal::SpawnObject(KXHeal::Type::Heal, dead.tr().parent(),
                                              dead.tr().localPosition(), false, taken, body)) {
        heal->component<KXHealBody>()->anim->playOneTime(KXHealBody::dropGroup);
    }
    if (body) {
        body->setVelocity(healThrow);
    }
    // `SpawnObject` fills `body`. If it stays null, nothing counts as dropped, and the caller may
    // try again at another death.
    return body != nullptr;
}

void KXGameCharacter::init(KXMap& level) {
    map_ = level;
    // Marking the heal as collected beforehand keeps `handleEvent` from ever rolling for one.
    healCollected = healCollected || hasFlag(Flags::noHealth);
    if (hasFlag(Flags::autoStart)) {
        fire();
    }
}

Value KXGameCharacter::handleInput(int port, const Value& payload) {
    // Ahead of the check for `chr`, as this is what creates it. SpawnAt goes through both halves:
    // it spawns here and is moved to its point below.
    if (In{port} == In::Spawn || In{port} == In::SpawnAt) {
        fire();
    }
    if (!chr) {
        return {};
    }
    if (In{port} == In::Stop) {
        stop();
    } else if (In{port} == In::Destroy) {
        chr->character->destroySelf();
    } else if (In{port} == In::SpawnAt) {
        chr->character->setCenter(payload.asVector());
    }
    return {};
}

Value KXGameCharacter::triggerOutputForEditor(int port) {
    return Out{port} == Out::Body && chr ? Value(spawnedBody()) : Value();
}

Ref<engine::Transform> KXGameCharacter::spawnObject(engine::Transform* under) {
    if (!chrRes) {
        return nullptr;
    }
    chr = engine::instantiate(chrRes, under);
    chr->character->tr().setLocalPosition(pos3());
    dress(*chr->character);
    return chr->character->tr();
}

void KXGameCharacter::updateSpawnedForEditor(engine::Transform& spawned) {
    spawned.setPosition(getRealPosForEditor(nullptr));
    dress(*spawned.component<NVWalkingGameCharacter>());
}

int KXGameCharacter::CoinCount() const {
    return KXGameValues::Shared()->gamePlayCoinPerMonster;
}

void KXGameCharacter::Serialize(std::vector<bool>& bits, int& index) const {
    // One bit for each coin, all alike, and set while the coins are still to be had: three unpaid
    // coins write 1, 1, 1.
    for (int i = 0; i < CoinCount(); ++i) {
        bits.at(index++) = !coinCollected;
    }
}

void KXGameCharacter::Deserialize(const std::vector<bool>& bits, int& index) {
    // The bits agree, so the first one decides, but the index must skip them all to stay in step
    // with `Serialize`. With no coins there is no bit to read, and the flag stays as it was.
    if (CoinCount() > 0) {
        coinCollected = !bits.at(index);
        index += CoinCount();
    }
}

bool KXGameCharacter::hasFlag(Flags flag) const {
    // The field `autoStart` holds the whole set of flags, not just the one of that name: 5 means
    // start at once and drop no heal.
    return (static_cast<int>(autoStart) & static_cast<int>(flag)) != 0;
}

void KXGameCharacter::fire() {
    if (!chrRes) {
        return;
    }
    // On the template, so that the instance does not take the difference for a hit.
    chrRes->character->health.setCurrent(health);
    const Ref<engine::Transform> spawned = spawnObject(&getParentTransfom(*map_));
    const bool simulated = !hasFlag(Flags::disablePhysics);
    // The local position was set under the node's parent. Only a simulated character then moves to
    // the map; one without physics stays under that parent.
    if (parent && simulated) {
        spawned->setParent(&map_->transform());
    }
    // Held locally, so that the actions and the handler reach this character even if the trigger
    // below leads to another spawn and replaces `chr`.
    const Ref<NVWalkingCharacterAnim> script = chr;
    if (const Ref<engine::Body> body = spawnedBody()) {
        body->setSimulated(simulated);
        fireTrigger(Out::Body, body);
    }
    // An empty list leaves the script's own actions in place.
    if (!actions.empty()) {
        script->actions = actions;
        script->character->forcedSetCurrentAction(*script);
    }
    script->character->onEvent.add(bind(&KXGameCharacter::handleEvent));
}

void KXGameCharacter::stop() const {
    // A running action is interrupted. Otherwise the controller is halted only if the character
    // could take an action, and in other states nothing happens.
    if (chr->activeAction()) {
        chr->character->interrupCurrentAction();
    } else if (chr->character->availableForActions()) {
        chr->controller().stop();
    }
}

void KXGameCharacter::dress(NVWalkingGameCharacter& character) const {
    character.tr().setLocalScale(chrRes->character->tr().localScale() * scale);
    character.animController().setColor(color);
    setFlipped(character.tr(), flipped);
}

Ref<engine::Body> KXGameCharacter::spawnedBody() const {
    const TBCharacterControllerBase& controller = chr->controller();
    // With feet, the body is the controller's; without, it is the one on the character itself.
    return controller.feet ? controller.rbSafe() : chr->character->component<engine::Body>();
}

void KXGameCharacter::handleEvent(NVWalkingGameCharacter& character,
                                  NVWalkingGameCharacter::Event event) {
    // Every event but this one counts as a death, so a new kind of event needs its own branch
    // here. The character comes from the argument, as `chr` may already be a later one.
    if (event == NVWalkingGameCharacter::Event::TargetDetected) {
        fireTrigger(Out::TargetDetected, this);
        return;
    }
    fireTrigger(Out::Died, character.center());
    // The exchange marks the coins as paid before they are given, so a second death pays nothing.
    if (!std::exchange(coinCollected, true)) {
        map_->takeCoin(this, character.center(), CoinCount());
    }
    // Once true, no further roll is made. A failed roll leaves it false, and the next character to
    // die gets its own chance.
    healCollected = healCollected || dropHeal(character, *map_);
}

void KXGameCharacter::describe(engine::TypeBuilder<KXGameCharacter>& type) {
    type.base<WithDepth<KXModifierWithTransform>>()
        .field("chrRes", &KXGameCharacter::chrRes)
        .field("actions", &KXGameCharacter::actions)
        .field("flipped", &KXGameCharacter::flipped)
        .field("autoStart", &KXGameCharacter::autoStart)
        .field("health", &KXGameCharacter::health)
        .field("color", &KXGameCharacter::color)
        .field("scale", &KXGameCharacter::scale);
}
ENGINE_REGISTER(KXGameCharacter);

Value KXGameCharacterCollector::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::Add:
        case In::AddBody:
            // A component whose object has no such script adds nothing.
            if (const auto script =
                    payload.asObject<engine::Component>()->component<NVWalkingCharacterAnim>()) {
                characters.push_back(script);
            }
            break;
        case In::KillAll:
            killAll();
            break;
        case In::Clear:
            characters.clear();
            break;
    }
    return {};
}

void KXGameCharacterCollector::killAll() {
    // The list is emptied first, so that a death that leads back to Add or Clear cannot change the
    // vector under the loop. Characters that are gone or already dead are passed over.
    for (const Ref<NVWalkingCharacterAnim>& script : std::exchange(characters, {})) {
        if (script && !script->character->dead()) {
            script->character->health.setCurrent(0.0f);
        }
    }
}
ENGINE_REGISTER(KXGameCharacterCollector);

}  // namespace quillon
