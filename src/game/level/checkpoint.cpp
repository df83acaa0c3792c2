/*
 * Reports to the map when the trigger is entered or an input fires, and keeps apart whether the
 * checkpoint was reached and whether it looks lit. Only the first is part of the saved state; the
 * look is built again from it. `init` makes the trigger, from a template that has an animation or
 * as a plain polygon area.
 */
#include "game/level/checkpoint.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "logic/triggers/trigger_items.hpp"

namespace quillon {
namespace {

/// An outline of fewer points than this is not used.
constexpr std::size_t fewestOutlinePoints = 20000;

constexpr int darkGroup = 0;
constexpr int firstSaveGroup = 1;
constexpr int achievedGroup = 2;
constexpr int laterSaveGroup = 3;

}  // namespace

void KXMapCheckpoint::describe(engine::TypeBuilder<KXMapCheckpoint>& type) {
    type.base<WithDepth<KXModifierPos>>()
        .field("index", &KXMapCheckpoint::index)
        .field("points", &KXMapCheckpoint::points);
}
ENGINE_REGISTER(KXMapCheckpoint);

void KXMapCheckpoint::init(KXMap& map) {
    map_ = map;
    Ref<Trigger2DEnterExitNotifier> trigger;
    if (points.size() < fewestOutlinePoints) {
        const Ref<KXTriggerEnterful> placed = instantiateObj(*map.rbTr());
        anim_ = placed->getOriginalItem<TBAnimationController>();
        trigger = placed;
        // A state restored before `init` found no animation and could set only the flag, so the
        // look is caught up here.
        if (achieved_) {
            setAchieved(false);
        }
    } else {
        const Ref<engine::SceneObject> area = engine::createObject("checkpoint", map.rbTr());
        area->transform().setLocalPosition2D(pos);
        const auto outline = area->addComponent<engine::PolygonCollider>();
        outline->setPoints(points);
        outline->setTrigger(true);
        // This branch sets no `anim_`. While that is empty, the methods that change the look do
        // nothing, but reaching the checkpoint still counts.
        trigger = area->addComponent<Trigger2DEnterExitNotifier>();
    }
    trigger->object().setLayer(layers::triggers);
    trigger->TriggerEnterAction = bind(&KXMapCheckpoint::report);
    // A reached flag already restored is kept: a fresh checkpoint has none, and dropping it would
    // save the checkpoint as never reached and greet the next visit as the first.
}

Ref<KXTriggerEnterful> KXMapCheckpoint::instantiateObj(engine::Transform& parent) const {
    namespace Cash = ResourceCash::Cash;
    const Ref<KXTriggerEnterful> placed = Cash::Instantiate(
        Cash::Quillon_map_templates__checkpoint_template_KXTriggerEnterful, &parent);
    placed->transform().setLocalPosition(Pos());
    return placed;
}

Value KXMapCheckpoint::handleInput(int /*port*/, const Value& /*payload*/) {
    report();
    return {};
}

void KXMapCheckpoint::report() {
    map_->checkPointReached(this);
}

void KXMapCheckpoint::setAchieved(bool animate) {
    achieved_ = true;
    if (animate) {
        showSaved();
    } else if (anim_) {
        anim_->setCurrentGroup(achievedGroup);
        lit_ = true;
    }
}

void KXMapCheckpoint::showSaved() {
    if (anim_) {
        anim_->setCurrentGroup(achievedGroup);
        // `lit_` is read before it is set: the first save plays group 1, and a later one group 3,
        // until `showUnsaved` starts this over.
        anim_->PlayOneTime(lit_ ? laterSaveGroup : firstSaveGroup);
        lit_ = true;
    }
}

void KXMapCheckpoint::showUnsaved() {
    if (anim_) {
        anim_->setCurrentGroup(darkGroup);
        lit_ = false;
    }
}

// Only ever raises the flag: a saved false does not clear a reached checkpoint, and one already
// reached keeps its present look.
void KXMapCheckpoint::setState(const SavedState& state) {
    if (state.as<bool>() && !achieved_) {
        setAchieved(false);
    }
}

}  // namespace quillon
