/*
 * Keeps one shared component with a list of animations, and in its after-frame step updates those
 * that are still set. An owner holds an int id that is the list slot plus one, so that 0 can stand
 * for no registration. It registers through addAnimation, hands in new values through
 * updateParams, and leaves through release or removeAnimation, which set the id back to 0.
 */
#include "animation/cutout/animation_updater.hpp"

#include "animation/cutout/animation.hpp"

namespace quillon {
namespace {

struct UpdaterStatics {
    Ref<TBAnimationUpdater> shared;
};

}  // namespace

Ref<TBAnimationUpdater> TBAnimationUpdater::Shared() {
    Ref<TBAnimationUpdater>& shared = engine::shared<UpdaterStatics>().shared;
    if (!shared) {
        shared = engine::createObject("animation updater")->addComponent<TBAnimationUpdater>();
        engine::keepAcrossScenes(shared->object());
    }
    return shared;
}

Ref<TBAnimationUpdater> TBAnimationUpdater::SharedUnsafe() {
    return engine::shared<UpdaterStatics>().shared;
}

// Goes through SharedUnsafe so that an owner's teardown doesn't create a new updater; the id is
// cleared even if there is none.
void TBAnimationUpdater::release(int& id) {
    if (const Ref<TBAnimationUpdater> updater = SharedUnsafe();
        updater && updater->animations_.has(id - 1)) {
        updater->removeAnimation(id);
    }
    id = 0;
}

void TBAnimationUpdater::addAnimation(PlayInfo info, int& id) {
    // A live id stays as it is and `info` is dropped; slot 0 is handed out as id 1.
    if (id <= 0) {
        id = animations_.addElement(std::move(info)) + 1;
    }
}

void TBAnimationUpdater::removeAnimation(int& id) {
    if (id != 0) {
        animations_.removeAt(std::exchange(id, 0) - 1);
    }
}

void TBAnimationUpdater::updateParams(int id, PlayInfo info) {
    if (id != 0) {
        animations_.set(id - 1, std::move(info));
    }
}

void TBAnimationUpdater::drawAll() {
    for (const auto [slot, info] : animations_) {
        if (info.anim) {
            engine::guarded(info.anim, [&entry = info] {
                entry.anim->updateRealTime(entry.poseInfo.frame, entry.deltaTime,
                                           entry.poseInfo.noInterpolate);
            });
        }
    }
}
ENGINE_REGISTER(TBAnimationUpdater);

}  // namespace quillon
