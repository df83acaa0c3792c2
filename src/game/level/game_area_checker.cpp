/*
 * Keeps a list of transforms, each with a half size and an action, and compares them with the
 * camera's bounds at intervals. An entry found outside is taken out before its action runs, while
 * one whose transform is gone is dropped without it.
 */
#include "game/level/game_area_checker.hpp"

#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

ENGINE_REGISTER(KXGameAreaChecker);

Ref<KXGameAreaChecker> KXGameAreaChecker::construct(KXMap& map, float upsideTolerance) {
    const auto checker = engine::createObject("checker")->addComponent<KXGameAreaChecker>();
    checker->init(map, upsideTolerance);
    return checker;
}

void KXGameAreaChecker::init(KXMap& map, float upsideTolerance) {
    upsideRemoveTolerance = upsideTolerance;
    objects.clear();
    transform().setParent(&map.transform());
}

void KXGameAreaChecker::checkObjectLieveGameArea(engine::Transform& tr, Action action, Vec2 size) {
    objects.push_back({tr, std::move(action), size / 2.0f});
}

void KXGameAreaChecker::destroyObjectIfLievesGameArea(engine::Transform& tr, Vec2 size) {
    checkObjectLieveGameArea(tr, &destroyObject, size);
}

void KXGameAreaChecker::destroyObject(const obj& watched) {
    engine::destroy(watched.tr->object());
}

void KXGameAreaChecker::stopChecking(const engine::Transform& tr) {
    const auto found =
        std::ranges::find_if(objects, [&tr](const obj& watched) { return watched.tr == &tr; });
    if (found != objects.end()) {
        takeOut(static_cast<std::size_t>(found - objects.begin()));
    }
}

KXGameAreaChecker::obj KXGameAreaChecker::takeOut(std::size_t index) {
    // The last entry fills the gap, so nothing is shifted, but the order of the list is not kept.
    const obj taken = std::exchange(objects[index], objects.back());
    objects.pop_back();
    return taken;
}

void KXGameAreaChecker::eachFrame() {
    // The count starts at 0, so the first frame checks at once, and after that every seventh one
    // does.
    if (--leftUpdate_ > 0) {
        return;
    }
    leftUpdate_ = UPDATE_PERIOD_IN_GAME_TICK;
    const KXCamera& camera = *KXCamera::Shared();
    // `i` moves on only past an entry that stays; after `takeOut`, the same index holds another
    // entry that is still to be checked.
    for (std::size_t i = 0; i < objects.size();) {
        if (objects[i].tr && !isOutside(objects[i], camera.minBounds, camera.maxBounds)) {
            ++i;
        } else if (const obj gone = takeOut(i); gone.tr) {
            gone.action(gone);
        }
    }
}

bool KXGameAreaChecker::isOutside(const obj& watched, Vec2 minBounds, Vec2 maxBounds) const {
    const Vec2 low = Vec2(watched.tr->position()) - watched.halfSize;
    const Vec2 high = Vec2(watched.tr->position()) + watched.halfSize;
    // An object that just touches a bound is still inside. With a top bound of 10, a tolerance of
    // 5 and a half height of 1, it leaves above y = 16.
    return low.y > maxBounds.y + upsideRemoveTolerance || low.x > maxBounds.x ||
           high.x < minBounds.x || high.y < minBounds.y;
}

}  // namespace quillon
