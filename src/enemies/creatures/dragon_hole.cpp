/*
 * Drives a dragon that comes out of its hole and hides again by a countdown in `time`. Its
 * collider is a trigger that is off while it hides, and a contact while it is out kills a mushroom
 * or starts the eating of the hero. Eating ends the rhythm: nothing here leaves
 * `chewingCharacter`. A depth mask shared by the holes covers the part below the ground. The
 * spawner places the body and sets its first countdown.
 */
#include "enemies/creatures/dragon_hole.hpp"

#include "animation/cutout/animation.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player.hpp"
#include "enemies/creatures/varied_pick.hpp"
#include "enemies/custom_meshes.hpp"
#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {

namespace {

constexpr int maskMeshId = 0;
constexpr float behindMask = 0.005f;
constexpr float closeFadeTime = 0.15f;
constexpr float openSpeed = 0.65f;
constexpr float catchSpeed = 0.375f;
constexpr float chewSpeed = 0.5f;
constexpr Vec3 mouth{-0.04f, 1.1f, 0.0f};

/// Writes depth alone, and so hides the part of a dragon that is below the ground.
struct HoleMask {
    Ref<engine::Material> material;
};

}  // namespace

void KXDragonHoleBody::whenStarted() {
    state_ = State::outSide;
    addMask();
    col_ = addComponent<engine::BoxCollider>();
    col_->setTrigger(true);
    col_->setOffset(colliderArea.center());
    col_->setSize(colliderArea.size());
    object().setLayer(layers::creatures);
}

void KXDragonHoleBody::eachFrame() {
    if (state_ == State::chewingCharacter) {
        return;
    }
    // The opening clip has to end before this is reached, so after hiding the dragon can't catch
    // anything until it is fully out. It also runs whenever a loop clip played once is over.
    if (state_ == State::outSide && !anim->currentState()) {
        playLoopClip();
        col_->setEnabled(true);
    }
    time -= engine::time::delta();
    if (time < 0.0f) {
        state_ == State::outSide ? goInside() : goOutside();
    }
}

void KXDragonHoleBody::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    // Other triggers and colliders without a body are ignored, as is everything unless the dragon
    // is out.
    if (state_ != State::outSide || other.isTrigger() || !body) {
        return;
    }
    // Being the hero's character isn't enough; his body must also be on the hero layer.
    if (const auto hero = KXCharacter2::getCharacterFromRigidbody(body);
        hero && body->layer() == layers::hero) {
        eat(*hero);
    } else if (const auto mushroom = KXMushroom::getMushroomFromRigidbody(body)) {
        mushroom->die();
    }
}

void KXDragonHoleBody::addMask() {
    Ref<engine::Material>& mask = engine::shared<HoleMask>().material;
    // Made by the first hole and reused by the others. It is a clone, so that setting the queue
    // leaves the loaded material as it was.
    if (!mask) {
        mask = ResourceCash::Cash::Quillon_Common__zmaterial_mat_Material()->clone();
        mask->setRenderQueue(anim->Sheet()->material->renderQueue());
    }
    // Pushes the dragon slightly behind the mask, whose depth then hides the covered part.
    OrvexExtensionMethods::setLocalZ(anim->transform(),
                                     anim->transform().localPosition().z + behindMask);
    const auto renderer = addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(mask);
    renderer->mesh = CustomMeshData::Shared()->meshList[maskMeshId].mesh;
}

void KXDragonHoleBody::playLoopClip() {
    // Needs at least one clip, as `at(0)` throws on an empty list. With a single clip there is
    // nothing to choose from.
    if (loopAnims.size() <= 1) {
        anim->playAnimation(loopAnims.at(0))->speed = ANIM_SPEED;
        return;
    }
    lastLoopIndex_ = pickAnother(static_cast<int>(loopAnims.size()), lastLoopIndex_);
    // Played once, so that `eachFrame` finds no clip at its end and picks a different one.
    anim->playAnimation(loopAnims[lastLoopIndex_], ClipMode::Once)->speed = ANIM_SPEED;
}

void KXDragonHoleBody::goInside() {
    state_ = State::inside;
    // Added rather than assigned, so the overshoot carries over and the rhythm doesn't drift:
    // -0.02 left and a closed time of 3 give 2.98.
    time += KXGameValues::Shared()->holeDragonClosedTime;
    anim->crossFade(closeAnim, closeFadeTime)->speed = ANIM_SPEED;
    // Off at once, while the closing clip still plays.
    col_->setEnabled(false);
}

void KXDragonHoleBody::goOutside() {
    state_ = State::outSide;
    time += KXGameValues::Shared()->holeDragonOpenTime;
    anim->playAnimation(openAnim)->speed = openSpeed;
}

void KXDragonHoleBody::eat(KXCharacter2& hero) {
    state_ = State::chewingCharacter;
    hero.eatedByDragon();
    // Takes the hero out of the simulation, so that physics can't pull him from the mouth.
    hero.rb().setSimulated(false);
    hero.setRotation(transform().localRotation());
    // `mouth` is in the dragon's own space, so it follows the hole's place and turn. An unturned,
    // unscaled hole at (10, 2) holds him at (9.96, 3.1).
    hero.setLocation(transform().transformPoint(mouth));
    if (isFlipped(transform())) {
        flip(hero.tr());
    }
    anim->playAnimation(catchAnim)->speed = catchSpeed;
    // Queued, so that chewing starts after the catch.
    anim->addToQueue(chewAnim)->speed = chewSpeed;
}

void KXDragonHoleBody::describe(engine::TypeBuilder<KXDragonHoleBody>& type) {
    type.field("anim", &KXDragonHoleBody::anim)
        .field("loopAnims", &KXDragonHoleBody::loopAnims)
        .field("closeAnim", &KXDragonHoleBody::closeAnim)
        .field("openAnim", &KXDragonHoleBody::openAnim)
        .field("catchAnim", &KXDragonHoleBody::catchAnim)
        .field("chewAnim", &KXDragonHoleBody::chewAnim)
        .field("time", &KXDragonHoleBody::time)
        .field("colliderArea", &KXDragonHoleBody::colliderArea);
}
ENGINE_REGISTER(KXDragonHoleBody);

void KXDragonHoleSpawner::init(KXMap& map) {
    using namespace ResourceCash::Cash;
    body =
        Instantiate(Quillon_map_templates__dragon_hole_template_KXDragonHoleBody, &map.transform());
    place(body->transform());
    if (flipped) {
        flip(body->transform());
    }
    // Shifts the hole's rhythm: two holes started together with 1 and 2 run a second apart.
    body->time = initialOpenTime;
}

void KXDragonHoleSpawner::describe(engine::TypeBuilder<KXDragonHoleSpawner>& type) {
    type.base<KXModifierPosRot>()
        .field("flipped", &KXDragonHoleSpawner::flipped)
        .field("initialOpenTime", &KXDragonHoleSpawner::initialOpenTime);
}
ENGINE_REGISTER(KXDragonHoleSpawner);

}  // namespace quillon
