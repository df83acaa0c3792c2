/*
 * Connects the hero's parts to one another and gives access to them. whenCreated() binds the
 * callbacks of his jump, damage, riding, climbing, down attack and river actions, so that later
 * events reach this class without being polled; eachFrame() handles what depends on his present
 * state, the air jump and the walking dust. The accessors keep nothing themselves: they start at
 * jumpHandler and go through its character to the controller, and from there to the feet and the
 * body. describe() registers the fields, and the methods that are called by name.
 */
#include "characters/player/player.hpp"

#include "animation/controllers/clip_event_players.hpp"
#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation_syncs.hpp"
#include "animation/sound/ground_switch.hpp"
#include "characters/actions/held_animation.hpp"
#include "characters/actions/river_slider.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/attacks/down_attack.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "characters/mushrooms/mushroom_bounce.hpp"
#include "characters/player/player_jump.hpp"
#include "characters/player/rope_climb.hpp"
#include "characters/player/wall_slide.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/particle_system.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/effects/multy_effect.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

// Finds the hero by a component lookup on the body itself. A null body gives a null result, which
// the two lookups below rely on.
Ref<KXCharacter2> KXCharacter2::getCharacterFromRigidbody(const engine::Body* body) {
    return body ? body->component<KXCharacter2>() : nullptr;
}

// A collider without a body ends as null too, because the body lookup takes care of that case.
Ref<KXCharacter2> KXCharacter2::getCharacterFromCollider(const engine::Collider* collider) {
    return collider ? getCharacterFromRigidbody(collider->body()) : nullptr;
}

// Looks at the other body of the contact, so it answers whether the thing that was touched is the
// hero.
Ref<KXCharacter2> KXCharacter2::getCharacterFromCollision(const engine::Collision& collision) {
    return getCharacterFromRigidbody(collision.otherBody);
}

void KXCharacter2::whenCreated() {
    mushroomJump->Jump = bind(&KXCharacter2::handleMushroomJump);
    // Runs as the damage handler's preDamage step; the result of takeHit() goes back to that
    // handler.
    damageHandler->preDamage = bind([this](const NVWCBaseDamagable::Event& hit) {
        return takeHit(hit.weaopnCol, hit.sided, damageOf(hit.sided));
    });
    // The dust starts out stopped, and eachFrame() turns it on when he first walks on the ground.
    if (walkDust) {
        walkDust->stop();
    }
    jumpHandler->stateChanged = bind([this](NVJumpAction::ActionType change) {
        // Only landing is handled here; other changes of the jump state pass without effect. The
        // idle group is made current before the landing animation is started once.
        if (change == NVJumpAction::ActionType::Landed) {
            animController().setCurrentGroup(anim_groups::idle);
            animController().PlayOneTime(landingAnimGroup);
        }
    });
    // The damage in the request goes through the ordinary handleDamage(). The answer is true
    // whatever comes of that, so damage that is refused does not stop the dismount from being
    // accepted.
    rider->Cancelled = bind([this](INVMountableCancelParams request) {
        handleDamage(request.damage);
        return true;
    });
    character().onEvent.add(bind(&KXCharacter2::reactToCharacter));
    // One callback serves both ends of the climb: true plays the sound of grabbing the rope, false
    // that of letting go.
    climber->StateChanged =
        bind([this](bool holding) { fireAkEvent(holding ? ropeHoldSound : ropeReleaseSound); });
    downAttack->onAction = bind(&KXCharacter2::reactToDownAttack);
    riverSlider->onActivate =
        bind([this](bool sliding) { fireAkEvent(sliding ? waterLand : waterLandEnd); });
    initWeapons();
}

void KXCharacter2::eachFrame() {
    // The count is set to 1, not increased, so a hundred frames on the ground still leave him a
    // single air jump. Sliding on a wall restores it as standing does.
    if (onGround() || wallSlider->activeAction()) {
        setLeftAirJumpCount();
    }
    if (KXGameValues::Shared()->testModeEnabled) {
        runTestControls();
    }

    // He must be both walking and on the ground, so the dust stops when he jumps in the middle of
    // a walk. play() is repeated on every such frame, while stop() is called only if the system is
    // still playing.
    const bool raisesDust = onGround() && walking();
    if (walkDust && raisesDust) {
        walkDust->play();
    } else if (walkDust && walkDust->isPlaying()) {
        walkDust->stop();
    }
}

// jumpHandler and its character must be set before this is used. The controller, body, feet,
// transform and animation controller are all reached through here, so a missing link breaks them
// together.
NVWalkingGameCharacter& KXCharacter2::character() const {
    return *jumpHandler->character;
}

NVBaseWalkAction& KXCharacter2::walkAction() const {
    return *jumpHandler->walkAction;
}

TBCharacterControllerBase& KXCharacter2::controller() const {
    return *character().controller;
}

// The controller holds its feet under a more general type. The cast is to a reference, so feet of
// another kind throw std::bad_cast instead of giving null.
NVFeet& KXCharacter2::feet() const {
    return dynamic_cast<NVFeet&>(*controller().feet);
}

engine::Body& KXCharacter2::rb() const {
    return controller().rb();
}

engine::Transform& KXCharacter2::tr() const {
    return character().tr();
}

NVAnimationController& KXCharacter2::animController() const {
    return character().animController();
}

// Comes from the jump's cutout controller, not from character(), so it depends on jumpHandler
// alone.
ITBAnimation& KXCharacter2::anim() const {
    return *jumpHandler->cutoutController().anim();
}

// This is the centre of the character, while worldBottomPos() gives the position of his transform.
// Mixing the two shifts a point by the distance between them.
Vec3 KXCharacter2::location() const {
    return character().center();
}

void KXCharacter2::setLocation(Vec3 point) {
    character().setCenter(point);
}

Vec2 KXCharacter2::velocity() const {
    return rb().velocity();
}

bool KXCharacter2::onGround() const {
    return feet().onGround();
}

bool KXCharacter2::walking() const {
    return controller().walking();
}

bool KXCharacter2::climbing() const {
    return climber->activeAction();
}

// The colour is kept by the climber's front part manager; this class has no copy that could fall
// out of step with it.
engine::Color KXCharacter2::Color() const {
    return climber->frontPartManager->Color();
}

void KXCharacter2::setColor(engine::Color color) {
    climber->frontPartManager->setColor(color);
}

// Sounds are posted on the object that carries the animation, which need not be the one this
// component sits on. The animation must also be an engine component, or the reference cast throws.
engine::SceneObject& KXCharacter2::akobj() const {
    return dynamic_cast<engine::Component&>(anim()).object();
}

// The returned id identifies this one playback and is what stopPlayingAkId() takes.
engine::audio::PlayingId KXCharacter2::fireAkEvent(engine::audio::Id id) const {
    return engine::audio::postEvent(id, akobj());
}

// Static, since no scene object is involved: unlike fireAkEvent(), the state is not set for the
// hero's own object.
void KXCharacter2::setAkState(engine::audio::Id stateGroup, engine::audio::Id stateCase) {
    engine::audio::setState(stateGroup, stateCase);
}

void KXCharacter2::stopPlayingAkId(engine::audio::PlayingId id) {
    engine::audio::stopPlaying(id);
}

void KXCharacter2::describe(engine::TypeBuilder<KXCharacter2>& type) {
    using HitHandler = void (KXCharacter2::*)(const Value&, int);
    // hitToSomethingFromAbove has two overloads, so the HitHandler alias picks the one that takes
    // the hit and its side. A plain member pointer would be ambiguous there.
    type.field("jumpHandler", &KXCharacter2::jumpHandler)
        .field("mushroomJump", &KXCharacter2::mushroomJump)
        .field("downAttack", &KXCharacter2::downAttack)
        .field("damageHandler", &KXCharacter2::damageHandler)
        .field("climber", &KXCharacter2::climber)
        .field("wallSlider", &KXCharacter2::wallSlider)
        .field("riverSlider", &KXCharacter2::riverSlider)
        .field("rider", &KXCharacter2::rider)
        .field("animPlayer", &KXCharacter2::animPlayer)
        .field("meleeAttacks", &KXCharacter2::meleeAttacks)
        .field("downAttackInfos", &KXCharacter2::downAttackInfos)
        .field("squeezeCollider", &KXCharacter2::squeezeCollider)
        .field("groundSwitch", &KXCharacter2::groundSwitch)
        .field("effects", &KXCharacter2::effects)
        .field("effectPlayer", &KXCharacter2::effectPlayer)
        .field("walkDust", &KXCharacter2::walkDust)
        .field("hitEffectId", &KXCharacter2::hitEffectId)
        .field("dieAnimPriority", &KXCharacter2::dieAnimPriority)
        .field("levelPriority", &KXCharacter2::levelPriority)
        .field("eatenByDragonAnimGroup", &KXCharacter2::eatenByDragonAnimGroup)
        .field("sleepAnimGroupIndex", &KXCharacter2::sleepAnimGroupIndex)
        .field("landingAnimGroup", &KXCharacter2::landingAnimGroup)
        .field("takeItemAnimGroup", &KXCharacter2::takeItemAnimGroup)
        .field("mushroomJumpSound", &KXCharacter2::mushroomJumpSound)
        .field("waterJumpSound", &KXCharacter2::waterJumpSound)
        .field("jumpDownSound", &KXCharacter2::jumpDownSound)
        .field("ropeHoldSound", &KXCharacter2::ropeHoldSound)
        .field("ropeReleaseSound", &KXCharacter2::ropeReleaseSound)
        .field("downHitSound", &KXCharacter2::downHitSound)
        .field("downHitWaterSound", &KXCharacter2::downHitWaterSound)
        .field("waterLand", &KXCharacter2::waterLand)
        .field("waterLandEnd", &KXCharacter2::waterLandEnd)
        .field("shieldSwitch", &KXCharacter2::shieldSwitch)
        .field("weaponSwitch", &KXCharacter2::weaponSwitch)
        .field("doubleJumpEnabled", &KXCharacter2::doubleJumpEnabled)
        .field("godMode", &KXCharacter2::godMode)
        .field("weaponNodeChanged", &KXCharacter2::weaponNodeChanged)
        .method("hitToSomethingFromAbove", HitHandler{&KXCharacter2::hitToSomethingFromAbove})
        .method("hitToSomethingWithDownAttack", &KXCharacter2::hitToSomethingWithDownAttack)
        .method("reflection_damageSomething", &KXCharacter2::reflection_damageSomething)
        .method("hitSomethingWithMeleeAttack", &KXCharacter2::hitSomethingWithMeleeAttack)
        .method("goSleep", &KXCharacter2::goSleep);
}
ENGINE_REGISTER(KXCharacter2);

// Adds the link back to the hero to what a walking character already registers, so code that holds
// only the character can reach him.
void KXGameCharacterToCharacter2::describe(engine::TypeBuilder<KXGameCharacterToCharacter2>& type) {
    type.base<NVWalkingGameCharacter>().field("chr", &KXGameCharacterToCharacter2::chr);
}
ENGINE_REGISTER(KXGameCharacterToCharacter2);

}  // namespace quillon
