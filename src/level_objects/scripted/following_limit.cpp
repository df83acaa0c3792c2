/*
 * Drives a chase by pushing the camera's bounds to the right, with objects riding on them. Each
 * frame it first advances the left bound, by a steady speed plus a share of the hero's excess
 * lead, and may bring the right bound along. Then it puts the riders on the new bounds, at a
 * height that follows the bottom of the frame. The bounds belong to the shared camera, so whatever
 * else uses them sees the change; disabling the component leaves bounds and riders where they are.
 */
#include "level_objects/scripted/following_limit.hpp"

#include <algorithm>

#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

void moveRider(engine::Transform& rider, Vec2 point) {
    // A rider with a physics body is moved through that body, and only one without has its
    // transform set directly.
    if (const auto body = rider.component<engine::Body>()) {
        body->moveTo(point);
    } else {
        rider.setPosition(engine::toVec3(point));
    }
}

}  // namespace

void KXMapFollowingLimit::init(KXMap& map) {
    map_ = map;
    objNormal_ = spawnObject(&map.transform());
    if (frontObjectRes) {
        objFront_ = spawnRider(frontObjectRes, &map.transform());
        // Puts the front rider on the right bound at once; spawnRider has left it at the node's
        // own position.
        objFront_->setPosition(engine::toVec3(KXCamera::Shared()->maxBounds));
    }
}

Value KXMapFollowingLimit::handleInput(int port, const Value&) {
    if (const auto input = static_cast<In>(port); input == In::Enable || input == In::Disable) {
        setEnabled(input == In::Enable);
    }
    return {};
}

Ref<engine::Transform> KXMapFollowingLimit::spawnObject(engine::Transform* parent) {
    return spawnRider(objectRes, parent);
}

Ref<engine::Transform> KXMapFollowingLimit::spawnRider(const Ref<engine::Transform>& original,
                                                       engine::Transform* parent) const {
    const auto rider = engine::instantiate(original, parent);
    rider->setLocalPosition(pos3());
    // Multiplies the scale that the original already has, so its proportions are kept.
    rider->setLocalScale(rider->localScale() * scaleMultiplayer);
    return rider;
}

void KXMapFollowingLimit::eachFrame() {
    KXCamera& camera = *KXCamera::Shared();
    // Comes before the riders are placed, or they would trail the bounds by a frame.
    advanceBounds(camera);

    const float bottom = camera.frameAt(0).y;
    // The height eases towards the bottom but is capped: with the bottom at 0 and a limit of 3, a
    // rider at 10 drops straight to 3 or lower. Both riders share the height worked out from the
    // left one.
    const float y = std::min(KXCamera::approach(objNormal_->position().y, bottom, spring),
                             bottom + ySpringLimit);
    moveRider(*objNormal_, {camera.minBounds.x, y});
    if (objFront_) {
        moveRider(*objFront_, {camera.maxBounds.x, y});
    }
}

void KXMapFollowingLimit::advanceBounds(KXCamera& camera) const {
    const float excessLead = map_->character->location().x - camera.minBounds.x - springDistance;
    // With the hero at 20, the bound at 8 and a springDistance of 7, the excess is 5, and a spring
    // of 0.05 adds 0.25 in this frame on top of minVelocity. A hero who is nearer adds nothing,
    // and doesn't pull the bound back.
    camera.minBounds.x += std::max(excessLead, 0.0f) * spring + minVelocity * engine::time::delta();
    if (updateMaxCameraLimit) {
        const float right = camera.minBounds.x + camera.frameAt(0).width;
        // A right bound that is too far out eases in, while one that is too near jumps out at
        // once, so the bounds stay at least a frame's width apart.
        camera.maxBounds.x = camera.maxBounds.x > right
                                 ? KXCamera::approach(camera.maxBounds.x, right, 0.1f)
                                 : right;
    }
}

void KXMapFollowingLimit::describe(engine::TypeBuilder<KXMapFollowingLimit>& type) {
    type.base<KXModifierPos>()
        .field("objectRes", &KXMapFollowingLimit::objectRes)
        .field("frontObjectRes", &KXMapFollowingLimit::frontObjectRes)
        .field("minVelocity", &KXMapFollowingLimit::minVelocity)
        .field("springDistance", &KXMapFollowingLimit::springDistance)
        .field("ySpringLimit", &KXMapFollowingLimit::ySpringLimit)
        .field("spring", &KXMapFollowingLimit::spring)
        .field("updateMaxCameraLimit", &KXMapFollowingLimit::updateMaxCameraLimit)
        .field("scaleMultiplayer", &KXMapFollowingLimit::scaleMultiplayer);
}
ENGINE_REGISTER(KXMapFollowingLimit);

}  // namespace quillon
