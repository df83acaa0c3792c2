/*
 * Drives a group of bodies along one path from a single shared progress. An item's place is its
 * own rate plus that progress, wrapped into one round, so the spacing stays the same while the
 * group moves. Rise and Fall set the direction and enable the physics step, which steers the
 * bodies by velocity and then advances the progress. Stop leaves the progress alone, so the next
 * start goes on from there.
 */
#include "logic/movers/group_tracker.hpp"

#include <algorithm>

#include "engine/physics/body.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

using engine::time::stepLength;

Value GroupSplineTracker::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Rise:
            start(Direction::Rising);
            break;
        case In::Fall:
            start(Direction::Falling);
            break;
        case In::Stop:
            finishMovement();
            break;
        default:
            // Ports 3 to 5 are ignored. Port 6 hands a body to item 0, port 7 to item 1.
            if (port >= STATIC_SLOT_COUNT) {
                adopt(items.at(port - STATIC_SLOT_COUNT), payload.asObject<engine::Body>());
            }
    }
    return {};
}

void GroupSplineTracker::adopt(STItemInfo& item, Ref<engine::Body> body) const {
    // The first body wins; an item that has one ignores later offers.
    if (item.rb) {
        return;
    }
    item.rb = body;
    body->transform().setPosition2D(evaluatePosByTimeRate(rateOf(item)));
    if (rotEnabled) {
        body->transform().setRotation(
            OrvexExtensionMethods::QuaternionFromZ(evaluateRotByTimeRate(rateOf(item))));
    }
}

void GroupSplineTracker::start(Direction way) {
    direction = way;
    setEnabled(true);
    for (const STItemInfo& item : items) {
        // Puts the bodies exactly on the path first, so that the first step does not begin with a
        // gap to close.
        item.rb->setPosition(evaluatePosByTimeRate(rateOf(item)));
        if (rotEnabled) {
            item.rb->setRotation(degreesOf(item));
        }
    }
}

void GroupSplineTracker::finishMovement() {
    for (const STItemInfo& item : items) {
        item.rb->setVelocity({});
        item.rb->setAngularVelocity(0);
    }
    setEnabled(false);
}

void GroupSplineTracker::eachPhysicsStep() {
    const bool hasBodies =
        std::ranges::any_of(items, [](const STItemInfo& item) { return item.rb != nullptr; });
    if (direction == Direction::Idle || !hasBodies) {
        setEnabled(false);
        return;
    }
    bool moved = false;
    for (const STItemInfo& item : items) {
        // A body that is not simulated is passed over. If others move meanwhile, the progress runs
        // on without it, and it has to catch up later.
        if (item.rb && item.rb->simulated()) {
            updateItem(item);
            moved = true;
        }
    }
    // While no body can move, the progress stands still. With a period of 4 and a step of 0.02,
    // one step adds or takes 0.005, so a round takes 200 steps.
    if (moved) {
        progress += (direction == Direction::Rising ? stepLength : -stepLength) / period;
    }
}

void GroupSplineTracker::updateItem(const STItemInfo& item) const {
    driveTo(*item.rb, evaluatePosByTimeRate(rateOf(item)));
    if (rotEnabled) {
        item.rb->setAngularVelocity((degreesOf(item) - item.rb->rotation()) / stepLength);
    }
}

float GroupSplineTracker::degreesOf(const STItemInfo& item) const {
    // The rotation curve is in radians, as adopt uses it, but the body's rotation is in degrees.
    return evaluateRotByTimeRate(rateOf(item)) * engine::degreesPerRadian;
}

void GroupSplineTracker::STItemInfo::describe(engine::TypeBuilder<STItemInfo>& type) {
    type.field("rb", &STItemInfo::rb).field("rate", &STItemInfo::rate);
}

void GroupSplineTracker::describe(engine::TypeBuilder<GroupSplineTracker>& type) {
    type.base<BaseSplineTracker>()
        .field("items", &GroupSplineTracker::items)
        .field("autoTrigger", &GroupSplineTracker::autoTrigger)
        .field("progress", &GroupSplineTracker::progress)
        .field("direction", &GroupSplineTracker::direction);
}
ENGINE_REGISTER(GroupSplineTracker);

}  // namespace quillon
