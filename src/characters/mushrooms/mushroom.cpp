/*
 * Runs a mushroom through its lives. construct() clones a template, and grow() starts a life: it
 * places the body, joins it to the ground and queues the birth and loop clips. eachFrame() then
 * stretches the stem until age, lost ground or a broken stem leads to die(), which plays the death
 * clip. When that time is over the listener is told, and grow() can start the next life on the
 * same object. `state_` decides which half of this applies, and birthTime_ changes its meaning
 * with it.
 */
#include "characters/mushrooms/mushroom.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation_syncs.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {

namespace {

enum AnimGroup { birthGroup, loopGroup, deathGroup };

// The stem breaks beyond these shares of its length.
constexpr float shortestStem = 0.5f;
constexpr float longestStem = 1.5f;

void queueClip(TBAnimationController& controller, AnimGroup group, int variant) {
    const auto state = controller.stateGroups().at(group).states.at(variant);
    controller.anim()->addToQueue(state.index)->speed = state.speed;
}

}  // namespace

Ref<KXMushroom2> KXMushroom2::construct(const Ref<KXMushroom2>& original, Listener* listener) {
    const Ref<KXMushroom2> mushroom = engine::instantiate(original);
    mushroom->init(original, listener);
    return mushroom;
}

void KXMushroom2::init(const Ref<KXMushroom2>& original, Listener* listener) {
    animController->setCurrentGroup(NVAnimationController::noGroup);
    listener_ = listener;
    res = original;
}

void KXMushroom2::grow(Vec3 start, Vec3 end, engine::Body& parentRb, Vec2 normal) {
    state_ = State::Normal;
    ++timesGrown_;
    setEnabled(true);
    col->setEnabled(true);
    dir_ = engine::normalized(end - start);
    birthTime_ = engine::time::now();
    // Kept in the ground's space, so that groundNormal() turns along with ground that rotates.
    groundNormal_ = parentRb.localVector(normal);
    animController->setColor(
        KXGameValues::Shared()->effectHiddenMushroom ? engine::Color() : engine::Color::neutral());

    tr().setPosition(start);
    tr().setUp(dir_);
    rb().setSimulated(true);
    rb().setInterpolated(parentRb.interpolated());
    for (engine::Joint* joint : {bottomJoint.get(), topJoint.get()}) {
        joint->setConnectedBody(parentRb);
        OrvexExtensionMethods::configureConnectedAnchor(*joint, rb());
    }

    const auto variants = animController->stateGroups().at(birthGroup).states.size();
    // One variant serves birth, loop and death, so the loop and death groups need at least as many
    // states as the birth group; at() throws otherwise.
    selectedAnimIndex_ = engine::random::range(0, static_cast<int>(variants));
    anim().clearQueue();
    queueClip(*animController, birthGroup, selectedAnimIndex_);
    queueClip(*animController, loopGroup, selectedAnimIndex_);
}

void KXMushroom2::die() {
    // Old age, a broken stem and outside callers can all ask for this; only the first request in a
    // life counts.
    if (state_ != State::Normal) {
        return;
    }
    rb().setSimulated(false);
    // eachFrame() has to keep running, since it reports the end of the wilting.
    setEnabled(true);
    state_ = State::Dying;
    anim().clearQueue();
    queueClip(*animController, deathGroup, selectedAnimIndex_);
    // Read after the death clip is queued. From here on birthTime_ is an end time: at 10 s with a
    // play time of 0.5 s it becomes 10.5.
    birthTime_ = engine::time::now() + animController->getCurrentAnimsPlayTime();
    col->setEnabled(false);
}

void KXMushroom2::eachFrame() {
    if (state_ == State::Dying) {
        // The state stays Dying until the next grow(); nothing here resets it.
        if (engine::time::now() > birthTime_ && listener_) {
            listener_->handleDestruction(*this);
        }
    } else if (age() >= LIFE_TIME || !groundRb()) {
        die();
    } else {
        updateStem();
    }
}

void KXMushroom2::updateStem() {
    // The connected anchor is stored in the ground body's space, so the root follows ground that
    // moves.
    const Vec2 root =
        groundRb()->transform().transformPoint(engine::toVec3(bottomJoint->connectedAnchor()));
    // Both vectors run from the stem's anchor, in its parent's space: `rest` to the parent's
    // origin, `reach` to the actual root. With the anchor at (0, 1) and the root at (0, -0.2) they
    // are (0, -1) and (0, -1.2), a stretch of 1.2. The anchor must not lie on the origin, since
    // the length of `rest` is a divisor.
    const Vec2 rest = -bodyAcnhor->localPosition();
    const Vec2 reach =
        Vec2(bodyAcnhor->parent()->inverseTransformPoint(engine::toVec3(root))) + rest;
    const float stretch = glm::length(reach) / glm::length(rest);
    if (stretch > longestStem || stretch < shortestStem) {
        rb().setVelocity({});
        die();
        return;
    }

    bodyAcnhor->setLocalRotation(
        engine::rotationBetween(engine::toVec3(rest), engine::toVec3(reach)));
    // Only y is scaled, so the stem changes length and keeps its width.
    bodyAcnhor->setLocalScale({1.0f, stretch, 1.0f});
    smallMushroomsAchor->setPosition2D(root);
    smallMushroomsAchor->setUp(engine::toVec3(groundNormal()));
    smallMushroomsAchor->setLocalScale(bodyAcnhor->localScale());
}

engine::Color KXMushroom2::Color() const {
    return animList ? animList->color() : animController->Color();
}

void KXMushroom2::setColor(engine::Color color) {
    if (animList) {
        animList->setColor(color);
    }
}

float KXMushroom2::age() const {
    return state_ == State::Dying ? engine::infinity : engine::time::now() - birthTime_;
}

Vec2 KXMushroom2::groundNormal() const {
    // Without ground there is nothing to turn the stored vector by, so it is returned as it is.
    return groundRb() ? groundRb()->worldVector(groundNormal_) : groundNormal_;
}

Ref<engine::Body> KXMushroom2::groundRb() const {
    return bottomJoint->connectedBody();
}

Vec3 KXMushroom2::position() const {
    return tr().position();
}

engine::Body& KXMushroom2::rb() const {
    return *col->body();
}

engine::Transform& KXMushroom2::tr() const {
    return animController->transform();
}

ITBAnimation& KXMushroom2::anim() const {
    return *animController->anim();
}

void KXMushroom2::describe(engine::TypeBuilder<KXMushroom2>& type) {
    type.field("animController", &KXMushroom2::animController)
        .field("bottomJoint", &KXMushroom2::bottomJoint)
        .field("topJoint", &KXMushroom2::topJoint)
        .field("col", &KXMushroom2::col)
        .field("animList", &KXMushroom2::animList)
        .field("bodyAcnhor", &KXMushroom2::bodyAcnhor)
        .field("smallMushroomsAchor", &KXMushroom2::smallMushroomsAchor);
}
ENGINE_REGISTER(KXMushroom2);

Ref<KXMushroom2> KXMushroom::getMushroomFromRigidbody(const engine::Body* body) {
    // A null body or one on another layer gives none, without a component lookup.
    return body && body->layer() == layers::mushrooms ? body->component<KXMushroom2>() : nullptr;
}

Ref<KXMushroom2> KXMushroom::getMushroomFromCollider(const engine::Collider* collider) {
    return collider ? getMushroomFromRigidbody(collider->body()) : nullptr;
}

Ref<KXMushroom2> KXMushroom::getMushroomFromCollision(const engine::Collision& collision) {
    // Unlike the lookups above, this one searches the parent of what was touched, and doesn't test
    // the layer.
    const engine::Transform& touched =
        collision.otherBody ? collision.otherBody->transform() : collision.other->transform();
    return touched.parent() ? touched.parent()->component<KXMushroom2>() : nullptr;
}

}  // namespace quillon
