/*
 * Makes a copy of an animated template for a level node and drives it through numbered ports.
 * ensureInit() is the gate: init(), a tint or an attachment may come first, and whichever does
 * decides where the copy hangs, since later calls return at once. instantiate() places, mirrors,
 * scales and tints the copy; spawnObject() uses it too, but fires no output and only sets a pose.
 */
#include "animation/props/animating_object.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {
namespace {

// Puts a fixed joint on `own`, which stops being kinematic because a joint does not move a
// kinematic body.
void weld(engine::Body& own, engine::Body& other) {
    const Ref<engine::FixedJoint> joint = own.addComponent<engine::FixedJoint>();
    joint->setConnectedBody(other);
    OrvexExtensionMethods::configureConnectedAnchor(*joint, own);
    own.setKinematic(false);
}

}  // namespace

void KXAnimatingObject::flip(engine::Transform& flipped) {
    flipped.setLocalScale(flipped.localScale() * Vec3(-1.0f, 1.0f, 1.0f));
}

// Mirrors only when the sign of x disagrees with `mirrored`, so a repeated call changes nothing,
// unlike flip(). An x of -2 stays for true and becomes 2 for false.
void KXAnimatingObject::setFlipped(bool mirrored, engine::Transform& flipped) {
    if ((flipped.localScale().x < 0.0f) != mirrored) {
        flip(flipped);
    }
}

void KXAnimatingObject::init(KXMap& map) {
    ensureInit(&map.transform(), &getParentTransfom(map), parent ? parent->rb : nullptr);
}

// Ports without a name in `In` fall to the default case: FirstGroup is 3, so port 5 plays group 2,
// and port 1026, the last before Attach, plays group 1023. Attach and Tint make the copy if it is
// missing; the other ports that touch `body` need it made already.
Value KXAnimatingObject::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetZ:
            z = payload.asFloat();
            body->transform().setLocalPosition(
                engine::toVec3(body->transform().localPosition(), z));
            break;
        case In::Flip:
            flip(body->transform());
            break;
        case In::NextOneTime:
            nextOneTime = true;
            break;
        case In::Attach:
            attachTo(*payload.asObject<engine::Transform>());
            break;
        case In::Tint:
            ensureInit(transform().parent(), transform().parent(), nullptr);
            body->setColor(payload.asColor());
            break;
        case In::Pose:
            body->anim()->setPose(engine::roundToInt(payload.asVector().x), payload.asVector().y);
            break;
        default:
            playGroup(port - static_cast<int>(In::FirstGroup));
    }
    return {};
}

void KXAnimatingObject::playGroup(int group) {
    // The flag is cleared as it is read, so it affects one group only.
    if (std::exchange(nextOneTime, false)) {
        body->PlayOneTime(group);
    } else {
        body->setCurrentGroup(group, resetOnPlay);
    }
}

// A copy made here starts with no parent. Without a body it becomes the target's child; with one
// it is welded to the target's body, or left where it is if the target has none.
void KXAnimatingObject::attachTo(engine::Transform& target) {
    ensureInit(transform().parent(), nullptr, nullptr);
    const Ref<engine::Body> own = body->component<engine::Body>();
    if (!own) {
        body->transform().setParent(&target);
    } else if (const Ref<engine::Body> other = target.component<engine::Body>()) {
        weld(*own, *other);
    }
}

void KXAnimatingObject::setColor(Color tint) {
    color = tint;
    if (body) {
        body->setColor(tint);
    }
}

void KXAnimatingObject::ensureInit(engine::Transform* mapParent, engine::Transform* under,
                                   engine::Body* parentBody) {
    if (body) {
        return;
    }
    setEnabled(false);
    body = instantiate(mapParent, under, parentBody);
    body->setCurrentGroup(initialGroup);
    fireTrigger(Out::Transform, body->transform());
    // kinematicBody() can add a body and makes it kinematic, so it is called only when something
    // is wired to the output.
    if (!getConnections(Out::Body).empty()) {
        fireTrigger(Out::Body, kinematicBody());
    }
}

// A copy is welded only if both it and the parent have a body. It then hangs from `mapParent` and
// takes its position through `under`, so `under` may be null only when `parentBody` is null too.
Ref<TBAnimationController> KXAnimatingObject::instantiate(engine::Transform* mapParent,
                                                          engine::Transform* under,
                                                          engine::Body* parentBody) const {
    if (!animationRes) {
        return nullptr;
    }
    const Ref<TBAnimationController> copy = engine::instantiate(animationRes);
    engine::Transform& placed = copy->transform();
    const Ref<engine::Body> own = parentBody ? copy->component<engine::Body>() : nullptr;
    placed.setParent(own ? mapParent : under, engine::Transform::Keep::Local);
    placed.setLocalPosition(own ? under->transformPoint(pos3()) : pos3());
    placed.setLocalRotation(rot);
    // The sign is settled first and the size multiplied in after: a template at 2, flipped, with
    // `scale` 0.5 ends at -1 on x.
    setFlipped(initialyFlipped, placed);
    placed.setLocalScale(placed.localScale() * scale);
    copy->setColor(color);
    if (own) {
        weld(*own, *parentBody);
    }
    return copy;
}

Ref<engine::Body> KXAnimatingObject::kinematicBody() const {
    Ref<engine::Body> own = body->component<engine::Body>();
    if (!own) {
        own = body->addComponent<engine::Body>();
        own->setInterpolated(true);
    }
    own->setKinematic(true);
    return own;
}

Ref<engine::Transform> KXAnimatingObject::spawnObject(engine::Transform* under) {
    body = instantiate(under, under, nullptr);
    if (!body) {
        return nullptr;
    }
    // Poses the first state of the initial group. An index the animator does not have is logged,
    // and the copy is still returned.
    const int clip = body->stateGroups().at(initialGroup).states.at(0).index;
    if (clip >= 0 && clip < body->anim()->StateCount()) {
        body->anim()->setPose(clip, 0.0f);
    } else {
        engine::log::error("error at default animation of: {} whose real position is: ({}, {}, {})",
                           ToString(), pos.x, pos.y, z);
    }
    return body->transform();
}

void KXAnimatingObject::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    // Sets the scale outright instead of multiplying the present one, so repeated updates do not
    // add up.
    const float size = animationRes->transform().localScale().x * scale;
    spawned.setLocalScale({initialyFlipped ? -size : size, size, size});
    spawned.component<TBAnimationController>()->setColor(color);
}

Value KXAnimatingObject::triggerOutputForEditor(int port) {
    return static_cast<Out>(port) == Out::Transform ? Value(body->transform()) : kinematicBody();
}

void KXAnimatingObject::describe(engine::TypeBuilder<KXAnimatingObject>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .field("animationRes", &KXAnimatingObject::animationRes)
        .field("initialyFlipped", &KXAnimatingObject::initialyFlipped)
        .field("resetOnPlay", &KXAnimatingObject::resetOnPlay)
        .field("initialGroup", &KXAnimatingObject::initialGroup)
        .field("scale", &KXAnimatingObject::scale)
        .field("color", &KXAnimatingObject::color)
        .field("nextOneTime", &KXAnimatingObject::nextOneTime);
}
ENGINE_REGISTER(KXAnimatingObject);

// The port is the index into `triggers`, and one past the end throws. An unset animator is looked
// up again on each call, not stored.
Value NVCompoundAnimator::handleInput(int port, const Value& /*payload*/) {
    (animator ? animator : component<engine::Animator>())->setTrigger(triggers.at(port));
    return {};
}

void NVCompoundAnimator::describe(engine::TypeBuilder<NVCompoundAnimator>& type) {
    type.base<KXModifierPos>()
        .field("triggers", &NVCompoundAnimator::triggers)
        .field("animator", &NVCompoundAnimator::animator);
}
ENGINE_REGISTER(NVCompoundAnimator);

}  // namespace quillon
