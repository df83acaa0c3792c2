/*
 * Gives a pooled coin one face over its parts: the physics body holds its place and rotation, the
 * collider decides whether it can be touched, and the controller draws it. A position goes to the
 * body and is remembered in pos_, which is written to the body again at the start. Enabling resets
 * what an earlier use may have left and hides the picture for a moment, and disabling lets go of
 * the body that the coin followed.
 */
#include "level_objects/coins/coin.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"
#include "physics/body_followers.hpp"

namespace quillon {

namespace {

TBAnimation& pictureOf(const TBAnimationController& controller) {
    return *controller.anim().as<TBAnimation>();
}

}  // namespace

engine::Body& KXCoinBehaviour::rb() const {
    return *rbChild->rb;
}

bool KXCoinBehaviour::interpolation() const {
    return rb().interpolated();
}

void KXCoinBehaviour::setInterpolation(bool interpolated) {
    rb().setInterpolated(interpolated);
}

float KXCoinBehaviour::rotation() const {
    return rb().rotation();
}

void KXCoinBehaviour::setRotation(float degrees) {
    rb().setRotation(degrees);
}

Vec3 KXCoinBehaviour::position() const {
    return engine::toVec3(rb().position());
}

void KXCoinBehaviour::setPosition(Vec3 position) {
    pos_ = position;
    rb().setPosition(pos_);
    // The picture's own depth, read in whenCreated, is added to the given z: with -0.5 there, a z
    // of 2 puts the picture at a local 1.5.
    OrvexExtensionMethods::setLocalZ(animController->transform(), position.z + defaultAnimZ_);
}

float KXCoinBehaviour::radius() const {
    const Ref<engine::CircleCollider> circle = col.as<engine::CircleCollider>();
    return circle ? circle->radius() : 0.0f;
}

bool KXCoinBehaviour::collisionEnabled() const {
    return col->enabled();
}

void KXCoinBehaviour::setCollisionEnabled(bool enabled) {
    col->setEnabled(enabled);
}

void KXCoinBehaviour::setColorTaken(bool taken) {
    animController->setColor(taken ? Color::neutral().withAlpha(0.15f) : Color::neutral());
}

Ref<engine::Transform> KXCoinBehaviour::parent() const {
    return rb().transform().parent();
}

void KXCoinBehaviour::setParent(engine::Transform* parent) {
    if (parent != this->parent()) {
        // Keeping the local values under a new parent would move the coin in the world, so the
        // body's position is read before the change and written back after it.
        const Vec2 position = rb().position();
        rb().transform().setParent(parent, engine::Transform::Keep::Local);
        rb().setPosition(position);
    }
}

void KXCoinBehaviour::setParent(engine::Transform* level, engine::Transform* follow,
                                engine::Body* followRb) {
    if (followRb) {
        rbChild->setTarget(followRb);
    }
    setParent(followRb ? level : follow);
}

void KXCoinBehaviour::whenCreated() {
    defaultAnimZ_ = animController->transform().localPosition().z;
}

void KXCoinBehaviour::whenStarted() {
    rb().setPosition(pos_);
}

void KXCoinBehaviour::whenEnabled() {
    // KXMapCoins turns the collider off for a streamed coin and interpolation on for a burst one,
    // so a coin from the pool may carry either.
    setCollisionEnabled(true);
    setInterpolation(false);
    rbChild->setEnabled(false);
    startRoutine(showOncePlaced());
}

void KXCoinBehaviour::whenDisabled() {
    rbChild->setTarget(nullptr);
}

engine::Routine KXCoinBehaviour::showOncePlaced() {
    pictureOf(*animController).ensureSetup();
    const auto renderer = pictureOf(*animController).renderer();
    // The two steps give the coin's user time to place it; drawn at once, it could show where it
    // was last.
    renderer->setEnabled(false);
    co_await engine::nextStep();
    co_await engine::nextStep();
    renderer->setEnabled(true);
}

void KXCoinBehaviour::describe(engine::TypeBuilder<KXCoinBehaviour>& type) {
    type.field("animController", &KXCoinBehaviour::animController)
        .field("rbChild", &KXCoinBehaviour::rbChild)
        .field("col", &KXCoinBehaviour::col);
}
ENGINE_REGISTER(KXCoinBehaviour);

}  // namespace quillon
