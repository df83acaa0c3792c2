/*
 * Starts the clips of animated scenery when an item is created, started or generated, with clips
 * and speeds from its described fields or the generator's item. Negative clip numbers mean that
 * none is chosen, except in `KXToonBoomItem`, where codes below -1 and negative speeds ask for
 * chance. The controller item plays nothing and passes its transform and colour on to its
 * controller.
 */
#include "terrain/background/animated_items.hpp"

#include "animation/controllers/cutout_controller.hpp"

namespace quillon {
namespace {

constexpr int noClip = -1;
constexpr float stateSpeed = 0.5f;

}  // namespace

void AnimatedItem::describe(engine::TypeBuilder<AnimatedItem>& type) {
    type.field("anim", &AnimatedItem::animation_);
}

void KXTBSItem::whenGenerated(const BackgroundItem& /*item*/) {
    if (defaultAnimForGenerator >= 0) {
        animation_->playAnimation(defaultAnimForGenerator)->speed = animVel;
    }
}

void KXTBSItem::describe(engine::TypeBuilder<KXTBSItem>& type) {
    type.base<AnimatedItem>()
        .field("defaultAnimForGenerator", &KXTBSItem::defaultAnimForGenerator)
        .field("animVel", &KXTBSItem::animVel);
}
ENGINE_REGISTER(KXTBSItem);

void KXToonBoomItem::playAnim(ITBAnimation& animation, float speedCode, int clipCode) {
    if (clipCode == noClip) {
        return;
    }
    // -1 has returned above, 2 plays clip 2, and -4 draws the clip from `range(0, 4)`.
    const ClipEntry clip =
        animation.playAnimation(clipCode < noClip ? engine::random::range(0, -clipCode) : clipCode);
    clip->speed = std::abs(speedCode);
    // The sign only asks for a random start: -0.5 plays at 0.5 from any frame, so that equal items
    // need not move in step. It is set after the clip starts, whose frame count it needs.
    if (speedCode < 0.0f) {
        animation.setTime(engine::random::range(0.0f, clip->frameCount()));
    }
}

void KXToonBoomItem::whenStarted() {
    playAnim(*animation_, animVelocity, defaultAnimForNormal);
}

void KXToonBoomItem::whenGenerated(const BackgroundItem& /*item*/) {
    // With -1 here, the item keeps whatever it was playing.
    playAnim(*animation_, animVelocity, defaultAnimForGenerator);
}

void KXToonBoomItem::describe(engine::TypeBuilder<KXToonBoomItem>& type) {
    type.base<AnimatedItem>()
        .field("defaultAnimForGenerator", &KXToonBoomItem::defaultAnimForGenerator)
        .field("defaultAnimForNormal", &KXToonBoomItem::defaultAnimForNormal)
        .field("animVelocity", &KXToonBoomItem::animVelocity)
        .field("tr", &KXToonBoomItem::tr);
}
ENGINE_REGISTER(KXToonBoomItem);

void NVTBAnimItem::setState(int state) {
    // The state is itself the clip's number, and is kept so that the field names the clip last
    // asked for. The callers below rule out negative ones first.
    defaultAnim = state;
    animation_->playAnimation(state)->speed = stateSpeed;
}

void NVTBAnimItem::whenCreated() {
    if (defaultAnim >= 0) {
        setState(defaultAnim);
    }
}

void NVTBAnimItem::whenGenerated(const BackgroundItem& item) {
    // A negative state leaves the clip that `defaultAnim` started, if there was one.
    if (item.state >= 0) {
        setState(item.state);
    }
}

void NVTBAnimItem::describe(engine::TypeBuilder<NVTBAnimItem>& type) {
    type.base<AnimatedItem>().field("defaultAnim", &NVTBAnimItem::defaultAnim);
}
ENGINE_REGISTER(NVTBAnimItem);

Ref<engine::Transform> TBAnimationControllerItem::Tr() const {
    // The controller is used without a test here and in the colour methods, so the field has to be
    // set.
    return controller->Tr();
}

Color TBAnimationControllerItem::getColor() const {
    return controller->getColor();
}

void TBAnimationControllerItem::setColor(Color color) {
    controller->setColor(color);
}

void TBAnimationControllerItem::describe(engine::TypeBuilder<TBAnimationControllerItem>& type) {
    type.field("controller", &TBAnimationControllerItem::controller);
}
ENGINE_REGISTER(TBAnimationControllerItem);

}  // namespace quillon
