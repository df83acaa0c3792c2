/*
 * Grows mushrooms for the control schemes and recycles them. Each template has its own pool:
 * `newMushroom` takes from it or constructs, and a mushroom that reports its destruction is
 * switched off and put back. The file also edits the control bits and judges whether a stroke
 * points down.
 */
#include "input/schemes/base_control.hpp"

#include "engine/physics/all.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"

namespace quillon {

void KXBaseControl::whenCreated() {
    Button4::whenCreated();
    setPriority(KXResources::buttonP_growthManager);
}

void KXBaseControl::setControlEnabled(int control, bool enable) {
    // Goes through the virtual getter and setter, so a scheme that overrides them stays in charge.
    // Clearing `Attack` (2) from 15 leaves 13.
    setEnabledControls(enable ? enabledControls() | control : enabledControls() & ~control);
}

bool KXBaseControl::pointsSteeplyDown(Vec2 stroke) {
    // With 10 across, a fall of 9 passes and one of 8 does not. An upward stroke or an empty one
    // fails.
    return -stroke.y > MIN_DOWNGESTURE_TANGENT * std::abs(stroke.x);
}

Ref<KXMushroom2> KXBaseControl::defaultMushroomRes() {
    return ResourceCash::Cash::Quillon_Mushrooms__mushroom2_template_KXMushroom2();
}

Ref<KXMushroom2> KXBaseControl::GrowMushroom(Vec2 pos, Vec2 dir, engine::Body* defaultRb, int id) {
    const Ref<engine::Collider> ground = engine::physics::overlapPoint(pos, layers::touchableMask);
    return growMushroom(pos, pos + dir, ground ? ground->body().get() : defaultRb, {0.0f, 1.0f},
                        id);
}

Ref<KXMushroom2> KXBaseControl::growMushroom(Vec2 start, Vec2 end, engine::Body* rb,
                                             Vec2 groundNormal, int /*id*/) {
    // Tested before a mushroom is taken, so a refused call does not use up one of the pool.
    if (!rb) {
        return nullptr;
    }
    const Ref<KXMushroom2> mushroom = newMushroom(defaultMushroomRes());
    mushroom->tr().setParent(&transform());
    mushroom->grow(engine::toVec3(start), engine::toVec3(end), *rb, groundNormal);
    // Listeners get a mushroom that is already growing in its place, and can still change
    // `nextMushroomColor`, which is read afterwards.
    mushroomPlanted(*mushroom);
    mushroom->setColor(nextMushroomColor);
    return mushroom;
}

Ref<KXMushroom2> KXBaseControl::plant(const growMushrommParams& place) {
    return growMushroom(place.start, place.end, place.rb, place.groundNormal);
}

std::vector<Ref<KXMushroom2>>& KXBaseControl::poolOf(const Ref<KXMushroom2>& res) {
    // Creates an empty pool on first use. References to it stay valid when other pools are added,
    // because a `std::map` does not move its elements.
    return unactiveMushroomLists_[res->instanceId()];
}

void KXBaseControl::setUnactiveMushroomCount(int count, const Ref<KXMushroom2>& res) {
    std::vector<Ref<KXMushroom2>>& pool = poolOf(res);
    // Measured before the dead entries go, so they are replaced: with 5 entries, 2 of them null, a
    // count of 4 still refills to 5. A pool is not shrunk here.
    const auto wanted = std::max<std::ptrdiff_t>(count, std::ssize(pool));
    std::erase(pool, nullptr);
    while (std::ssize(pool) < wanted) {
        storeMushroom(*KXMushroom2::construct(res, this));
    }
}

Ref<KXMushroom2> KXBaseControl::newMushroom(const Ref<KXMushroom2>& res) {
    std::vector<Ref<KXMushroom2>>& pool = poolOf(res);
    // Stored mushrooms may have been destroyed meanwhile, and one of those must not be handed out.
    std::erase(pool, nullptr);
    if (pool.empty()) {
        return KXMushroom2::construct(res, this);
    }
    const Ref<KXMushroom2> mushroom = pool.back();
    pool.pop_back();
    mushroom->object().setActive(true);
    return mushroom;
}

void KXBaseControl::storeMushroom(KXMushroom2& mushroom) {
    mushroom.tr().setParent(&transform());
    mushroom.object().setActive(false);
    // Filed under the mushroom's own template, so that it comes back for the same kind.
    poolOf(mushroom.res).emplace_back(mushroom);
}

void KXBaseControl::handleDestruction(KXMushroom2& mushroom) {
    storeMushroom(mushroom);
}

}  // namespace quillon
