/*
 * Runs lane throws for a boss, and deals out depths lane by lane. A throw is fixed when ordered,
 * waits out spawnDelay, borrows a body from its kind's pool and gives it back when the movement
 * ends. The pools are filled at start and shared by all throws of a kind, so they limit how many
 * are out at once. Throws still waiting and bodies already moving are tracked in separate lists,
 * because stopping them takes different work.
 */
#include "enemies/bosses/lanes.hpp"

#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"

namespace quillon {

namespace {

// Sets pooled bodies apart in z. With cashCount 3 the copies lie 0.004 and 0.008 beyond the
// original.
constexpr float depthBetweenCopies = 0.004f;

}  // namespace

// cashCount includes the original, so 3 makes two copies, and 0 or 1 still leaves a pool of one.
// The original is switched off before it is copied, and added last, which makes it the first that
// enter takes.
void KXRockBossAcceleratingObjects::ObjectResources::fillPool() {
    rb->object().setActive(false);
    for (int i = 1; i < cashCount; ++i) {
        const Ref<engine::Body> copy = engine::instantiate(rb, rb->transform().parent());
        OrvexExtensionMethods::setLocalZ(
            copy->transform(),
            rb->transform().localPosition().z + static_cast<float>(i) * depthBetweenCopies);
        objects.push_back(copy);
    }
    objects.push_back(rb);
}

void KXRockBossAcceleratingObjects::init(KXMap& level) {
    map_ = level;
}

// Kind, position and direction are only stored here and read when a lane is thrown on, so they
// have to arrive before ThrowOnLane.
Value KXRockBossAcceleratingObjects::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::SetKind:
            nextType = payload.asInt();
            break;
        case In::ThrowOnLane:
            forgetFinished();
            throwOnLane(payload.asInt());
            break;
        case In::SetPosition:
            pos = payload.asVector();
            break;
        case In::StopAll:
            stopAll();
            break;
        default:
            // A payload of exactly 0 counts as left.
            throwingRight = payload.asFloat() > 0.0f;
    }
    return {};
}

void KXRockBossAcceleratingObjects::whenStarted() {
    std::ranges::for_each(_objectResources, &ObjectResources::fillPool);
}

// Aims at the middle of the lane: with a height of 6 and 3 lanes, lane 1 lies at 1.5 * 6 / 3 = 3
// above the node. The lane isn't clamped, and laneCount has to be above 0.
void KXRockBossAcceleratingObjects::throwOnLane(int lane) {
    const float y =
        (static_cast<float>(lane) + 0.5f) * bounds.height / static_cast<float>(laneCount);
    // With bounds from -5 to 5, startOffset 1 and destroyOffset 2, a throw to the right runs from
    // -4 to 7, and one to the left from 4 to -7.
    const float entryX = throwingRight ? bounds.x + startOffset : bounds.xMax() - startOffset;
    const float endX = throwingRight ? bounds.xMax() + destroyOffset : bounds.x - destroyOffset;
    // A copy of the present settings, so a change of kind, position or direction during spawnDelay
    // affects later throws only.
    const Throw order{nextType, pos + Vec2(entryX, y), pos.x + endX};

    fireTrigger(Out::OrderedAt, engine::toVec3(order.entry, Z()));
    fireTrigger(Out::OrderedKind, order.kind);
    actions_.push_back(map_->addAction(spawnDelay, nullptr, bind([this, order] { enter(order); })));
}

// Runs once spawnDelay is over. If every body of the kind is out, the throw is dropped: its
// Ordered triggers have fired, but no Ended ones follow. The kind is looked up with at, so one
// outside the list throws here and not when ordered.
void KXRockBossAcceleratingObjects::enter(const Throw& order) {
    std::vector<Ref<engine::Body>>& idle = _objectResources.at(order.kind).objects;
    if (idle.empty()) {
        return;
    }
    const Ref<engine::Body> body = idle.back();
    idle.pop_back();
    body->object().setActive(true);
    setFlipped(body->transform(), order.endX < order.entry.x);
    // A body from the pool may still carry the speed of its last throw.
    body->setVelocity({});
    body->transform().setPosition2D(order.entry);

    // Steers by velocity instead of setting the position: each call picks the speed that covers
    // the gap to the curve's x in one physics step. A gap of 0.1 and a step of 0.02 give 5 units a
    // second. As the gap is measured from where the body really is, an earlier error is made up
    // for. The lerp is unclamped, so a curve may overshoot either end.
    const auto move = [this, body, order](float progress) {
        const float x =
            engine::lerpUnclamped(order.entry.x, order.endX, movementCurve.evaluate(progress));
        body->setVelocity({(x - body->position().x) / engine::time::stepLength, 0.0f});
    };
    actionsToStop_.push_back(map_->addAction(
        movementTime, bind(move), bind([this, body, kind = order.kind] { finish(*body, kind); })));
}

// The position is reported before the body is switched off and returned. It goes to the back of
// the pool, from where enter takes the next one.
void KXRockBossAcceleratingObjects::finish(engine::Body& body, int kind) {
    fireTrigger(Out::EndedAt, engine::toVec3(body.position(), Z()));
    fireTrigger(Out::EndedKind, kind);
    body.object().setActive(false);
    _objectResources.at(kind).objects.emplace_back(body);
}

// Keeps the two lists from growing with every throw. It sweeps only when more than the minimum
// period has passed, so finished handles can linger and stopAll has to expect them.
void KXRockBossAcceleratingObjects::forgetFinished() {
    if (engine::time::now() - lastclearTime_ <= ACTION_CASH_CLEAR_MIN_PERIOD) {
        return;
    }
    lastclearTime_ = engine::time::now();
    const auto finished = [](const NVActionManager::Handle& action) {
        return action->isFinished();
    };
    std::erase_if(actions_, finished);
    std::erase_if(actionsToStop_, finished);
}

// Both lists are emptied by the exchange before their loops run, so a callback that touches them
// can't disturb the iteration. A throw still waiting holds no body and is simply stopped.
void KXRockBossAcceleratingObjects::stopAll() {
    for (const NVActionManager::Handle& pending : std::exchange(actions_, {})) {
        pending->stop();
    }
    for (const NVActionManager::Handle& moving : std::exchange(actionsToStop_, {})) {
        // A finished handle has already given its body back; finishing it again would put that
        // body in the pool twice. For the others, onFinish comes first so that the body returns
        // and the end is reported.
        if (!moving->isFinished()) {
            moving->onFinish();
            moving->stop();
        }
    }
}

void KXRockBossAcceleratingObjects::ObjectResources::describe(
    engine::TypeBuilder<ObjectResources>& type) {
    // The list of objects is left out, since fillPool builds it.
    type.field("rb", &ObjectResources::rb).field("cashCount", &ObjectResources::cashCount);
}

void KXRockBossAcceleratingObjects::describe(
    engine::TypeBuilder<KXRockBossAcceleratingObjects>& type) {
    type.base<KXModifierPos>()
        .field("bounds", &KXRockBossAcceleratingObjects::bounds)
        .field("laneCount", &KXRockBossAcceleratingObjects::laneCount)
        .field("startOffset", &KXRockBossAcceleratingObjects::startOffset)
        .field("destroyOffset", &KXRockBossAcceleratingObjects::destroyOffset)
        .field("spawnDelay", &KXRockBossAcceleratingObjects::spawnDelay)
        .field("throwingRight", &KXRockBossAcceleratingObjects::throwingRight)
        .field("_objectResources", &KXRockBossAcceleratingObjects::_objectResources)
        .field("nextType", &KXRockBossAcceleratingObjects::nextType)
        .field("movementTime", &KXRockBossAcceleratingObjects::movementTime)
        .field("movementCurve", &KXRockBossAcceleratingObjects::movementCurve);
}
ENGINE_REGISTER(KXRockBossAcceleratingObjects);

// Each lane keeps its own index into zs and wraps at the end: with zs 1, 2, 3, a lane gets 1, 2,
// 3, 1, whatever the other lanes have drawn. A lane outside the range sends nothing. zs must not
// be empty, and a new laneCount counts only after startOver.
Value KXBossDescendingLanesZPicker::handleInput(int port, const Value& payload) {
    if (In{port} != In::Pick) {
        startOver();
    } else if (const int lane = payload.asInt(); lane >= 0 && lane < std::ssize(orders_)) {
        fireTrigger(Out::Depth, zs.at(orders_[lane]));
        orders_[lane] = (orders_[lane] + 1) % zs.size();
    }
    return {};
}

void KXBossDescendingLanesZPicker::describe(
    engine::TypeBuilder<KXBossDescendingLanesZPicker>& type) {
    type.base<KXModifierPos>()
        .field("zs", &KXBossDescendingLanesZPicker::zs)
        .field("laneCount", &KXBossDescendingLanesZPicker::laneCount);
}
ENGINE_REGISTER(KXBossDescendingLanesZPicker);

}  // namespace quillon
