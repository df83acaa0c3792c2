/*
 * Takes a breakable prop from placement to removal. The spawner instantiates the template, dresses
 * it with look, scale and colour, and places it; on starting, the prop builds its collider and
 * pose from the chosen look. `fireAnim` then turns the collider off, plays the break clip, reports
 * through `onBreak`, and fades the prop out before destroying it. The look has to be chosen before
 * the prop starts, because the collider is built only once.
 */
#include "enemies/breakable.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/controller.hpp"
#include "enemies/enemy_action.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

namespace {

// A clip of 2 seconds plays untouched for 1.4 and fades over the last 0.6, so clip and fade end
// together.
constexpr float fadingShareOfClip = 0.3f;

}  // namespace

engine::Transform& KXBreakable::tr() const {
    return *anim->Tr();
}

// Relies on `col`, which exists only once the prop has started. The collider goes first, so
// nothing is blocked by a prop that is already falling apart.
void KXBreakable::fireAnim() {
    col->setEnabled(false);
    const float seconds = playGroupOnce(*anim, propertyGroups.at(selectedProperty).breakeAnimGroup);
    onBreakeEffect.playAtPos(tr().localPosition(), tr().parent());
    onBreak();
    const float fading = seconds * fadingShareOfClip;
    WaitSec::ExecureDelayed(seconds - fading, bind([this, fading] { fadeOut(fading); }));
}

void KXBreakable::whenStarted() {
    onBreakeEffect.ensure();
    // A body further up the hierarchy is reused; one is added only where there is none.
    if (!componentInParents<engine::Body>()) {
        addComponent<engine::Body>()->setKinematic(true);
    }
    const Properties& look = propertyGroups.at(selectedProperty);
    col = addComponent<engine::BoxCollider>();
    col->setOffset(look.collider.center());
    col->setSize(look.collider.size());

    // Without a group of its own, the look holds the first frame of `poseAnim` instead.
    anim->setCurrentGroup(std::max(look.poseAnimGroup, anim_groups::none));
    if (look.poseAnimGroup < 0) {
        anim->anim()->setPose(look.poseAnim, 0.0f);
    }
}

void KXBreakable::fadeOut(float seconds) {
    const auto fade = ActionEventAdapter::fireSimple(
        seconds, bind([this](float progress) {
            // Worked out from the neutral alpha, not the current one, so the steps don't compound:
            // progress 0.25 leaves three quarters of it.
            anim->setColor(anim->Color().withAlpha((1.0f - progress) * Color::neutral().a));
        }));
    fade->onFinish.add(bind([this] { engine::destroy(object()); }));
}

void KXBreakable::Properties::describe(engine::TypeBuilder<Properties>& type) {
    type.field("collider", &Properties::collider)
        .field("poseAnim", &Properties::poseAnim)
        .field("poseAnimGroup", &Properties::poseAnimGroup)
        .field("breakeAnimGroup", &Properties::breakeAnimGroup);
}

void KXBreakable::describe(engine::TypeBuilder<KXBreakable>& type) {
    type.field("anim", &KXBreakable::anim)
        .field("propertyGroups", &KXBreakable::propertyGroups)
        .field("selectedProperty", &KXBreakable::selectedProperty)
        .field("onBreakeEffect", &KXBreakable::onBreakeEffect)
        .method("fireAnim", &KXBreakable::fireAnim);
}
ENGINE_REGISTER(KXBreakable);

void KXBreakableSpawner::init(KXMap& map) {
    // Without a template nothing is spawned, and `Broke` is never wired.
    if (spawnObject(&getParentTransfom(map))) {
        obj->onBreak = bind([this] { fireTrigger(Out::Broke); });
    }
}

Value KXBreakableSpawner::handleInput(int port, const Value& payload) {
    if (In{port} == In::SetColor) {
        // Kept even when there is no prop, while Show and Hide are then ignored.
        color = payload.asColor();
        if (obj) {
            obj->anim->setColor(color);
        }
    } else if (obj && (In{port} == In::Show || In{port} == In::Hide)) {
        obj->object().setActive(In{port} == In::Show);
    }
    return {};
}

Ref<engine::Transform> KXBreakableSpawner::spawnObject(engine::Transform* under) {
    if (!breakableRes) {
        return nullptr;
    }
    obj = engine::instantiate(breakableRes);
    dress(*obj);
    obj->tr().setParent(under);
    place(obj->tr());
    return obj->tr();
}

void KXBreakableSpawner::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    // Dressed again so that edited values show on the object that already stands in the editor.
    dress(*spawned.component<KXBreakable>());
}

void KXBreakableSpawner::dress(KXBreakable& breakable) const {
    breakable.tr().setLocalScale(Vec3(scale));
    breakable.selectedProperty = propertyGroupIndex;
    breakable.anim->setColor(color);
}

void KXBreakableSpawner::describe(engine::TypeBuilder<KXBreakableSpawner>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .field("breakableRes", &KXBreakableSpawner::breakableRes)
        .field("propertyGroupIndex", &KXBreakableSpawner::propertyGroupIndex)
        .field("scale", &KXBreakableSpawner::scale)
        .field("color", &KXBreakableSpawner::color);
}
ENGINE_REGISTER(KXBreakableSpawner);

}  // namespace quillon
