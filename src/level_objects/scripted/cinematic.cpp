/*
 * Plays a scripted scene in which one master clip cues several actors. Creation makes the actors
 * and hides them; an input shows them, gives each item's default cue, and starts the clip and a
 * timer of the same length. While the clip runs, eachFrame watches the number that it animates and
 * turns each change into a cue, which names the actor and the animation to play. When the timer
 * runs out, the actors are hidden again and Finished is fired.
 */
#include "level_objects/scripted/cinematic.hpp"

#include "animation/cutout/animation_interfaces.hpp"
#include "engine/animation/clip_player.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

void KXMapCinematic::onCreate() {
    for (const auto& item : items) {
        item->awake();
    }
    // Starts from "no cue": -1.5 + 0.5 gives -1, which equals the first prevNextAnim_, so
    // eachFrame gives no cue until the number changes.
    nextAnimF = noCue;
}

Value KXMapCinematic::handleInput(int, const Value&) {
    for (const auto& item : items) {
        // The actor is activated before its cue, so that the animation starts on a visible object.
        item->prestartAnim();
        playAnim(item->defaultAnimation);
    }
    // On a restart, the timer of the earlier run would otherwise hide the actors partway through
    // the new one.
    cancelEnd();
    end_ = WaitSec::ExecureDelayed(anim->play()->length(), bind(&KXMapCinematic::ws_onFinish));
    return {};
}

void KXMapCinematic::eachFrame() {
    const int cue = nextAnim();
    // A cue is given only when the rounded id changes, so to repeat one the clip has to pass
    // through another value in between.
    if (cue == prevNextAnim_) {
        return;
    }
    if (debugMode) {
        engine::log::info("{} {}", prevNextAnim_, cue);
    }
    prevNextAnim_ = cue;
    playAnim(cue);
}

void KXMapCinematic::playAnim(int id) {
    // An id that isn't in the list is ignored. The cue carries its own actor, so an item's default
    // cue plays on whichever item that cue names.
    if (const AnimInfo* cue = predefinedAnims.find(id)) {
        cue->item->playAnim(*cue);
        if (debugMode) {
            engine::log::info("{}", cue->name);
        }
    }
}

void KXMapCinematic::ws_onFinish() {
    for (const auto& item : items) {
        item->end();
    }
    // Dropped before the trigger fires, so that a listener which restarts the scene at once keeps
    // its new timer.
    end_.reset();
    fireTrigger(Out::Finished, this);
}

void KXMapCinematic::cancelEnd() {
    if (end_) {
        end_->stop();
    }
}

std::vector<Ref<SlotfulComponent>> KXMapCinematic::extraSlotfuls() const {
    return {items.begin(), items.end()};
}

void KXMapCinematic::AnimInfo::describe(engine::TypeBuilder<AnimInfo>& type) {
    type.field("mode", &AnimInfo::mode)
        .field("velocity", &AnimInfo::velocity)
        .field("animIndex", &AnimInfo::animIndex)
        .field("item", &AnimInfo::item)
        .field("name", &AnimInfo::name)
        .field("addToQueue", &AnimInfo::addToQueue);
}

void KXMapCinematic::describe(engine::TypeBuilder<KXMapCinematic>& type) {
    type.base<KXMapComponent>()
        .field("anim", &KXMapCinematic::anim)
        .field("items", &KXMapCinematic::items)
        .field("predefinedAnims", &KXMapCinematic::predefinedAnims)
        .field("debugMode", &KXMapCinematic::debugMode)
        .field("nextAnimF", &KXMapCinematic::nextAnimF);
}
ENGINE_REGISTER(KXMapCinematic);

void KXMapCinematicItem::awake() {
    animRef_ = generateAnim();
    end();
}

Ref<ITBAnimationOwner> KXMapCinematicItem::generateAnim() const {
    const auto actor = engine::instantiate(animObject, tr ? tr.get() : &transform());
    // Clears the offsets saved in the original, so that the actor takes its place, rotation and
    // size from its parent.
    actor->Tr()->setLocalPosition({});
    actor->Tr()->setLocalRotation({});
    actor->Tr()->setLocalScale(Vec3(1));
    return actor;
}

void KXMapCinematicItem::prestartAnim() {
    animRef_->Tr()->object().setActive(true);
}

void KXMapCinematicItem::playAnim(const KXMapCinematic::AnimInfo& cue) {
    ITBAnimation& animation = *animRef_->anim();
    const ClipEntry clip = cue.addToQueue ? animation.addToQueue(cue.animIndex)
                                          : animation.playAnimation(cue.animIndex);
    // Sets the speed on the entry just played or queued, not on the actor as a whole.
    clip->speed = cue.velocity;
}

void KXMapCinematicItem::end() {
    animRef_->Tr()->object().setActive(false);
}

void KXMapCinematicItem::describe(engine::TypeBuilder<KXMapCinematicItem>& type) {
    type.base<SlotfulComponent>()
        .field("tr", &KXMapCinematicItem::tr)
        .field("index", &KXMapCinematicItem::index)
        .field("defaultAnimation", &KXMapCinematicItem::defaultAnimation)
        .field("animObject", &KXMapCinematicItem::animObject);
}
ENGINE_REGISTER(KXMapCinematicItem);

}  // namespace quillon
