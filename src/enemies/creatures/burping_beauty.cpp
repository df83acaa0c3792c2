/*
 * Catches the hero at a dream gate, takes the controls away, and after a delay either asks the map
 * for the sublevel or lets him go. The body only detects the hero and calls `burped`; the gate's
 * `swallowed` and `burp` do the rest. A graph input enters at `burp` directly, without a hero. The
 * body's `_state` keeps it from swallowing again until `letGo` has run its course.
 */
#include "enemies/creatures/burping_beauty.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/player/player.hpp"
#include "enemies/facing.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "foundation/layers.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/tutorials/freeze_character.hpp"

namespace quillon {

namespace {

constexpr int burpGroup = 1;
constexpr float heroFreezeTime = 0.1f;
constexpr float sublevelDelay = 2.565f;
constexpr float holdTime = 2.0f;
constexpr float restTime = 1.0f;

// `burp` turns them off, and here only `letGo` turns them on again; on the way to a sublevel they
// stay off.
void setControlsEnabled(bool enabled) {
    KXLevelContext::Shared()->GrowthManager()->setIngameEnabled(enabled);
}

}  // namespace

void KXBlurpingBeautyBody::whenCreated() {
    object().setLayer(layers::creatures);
    addComponent<engine::Body>()->setKinematic(true);
}

void KXBlurpingBeautyBody::whenTriggerEntered(engine::Collider& other) {
    if (_state != State::idle || other.layer() != layers::hero) {
        return;
    }
    if (const Ref<KXCharacter2> hero = KXCharacter2::getCharacterFromCollider(&other)) {
        // Set before the callback, so that further contacts are ignored while this one is handled.
        _state = State::Burping;
        // Turns towards the hero: flipped when he stands to the right.
        setFlipped(transform(), hero->worldBottomPos().x > transform().position().x);
        controller->playOneTime(burpGroup);
        burped(*hero);
    }
}

void KXBlurpingBeautyBody::describe(engine::TypeBuilder<KXBlurpingBeautyBody>& type) {
    type.field("controller", &KXBlurpingBeautyBody::controller);
}
ENGINE_REGISTER(KXBlurpingBeautyBody);

// With `pos.x` 10 and an offset of 5, he returns at 5, or at 15 when the gate is flipped.
Vec2 KXBlurpingBeauty::normalSpawnPos() const {
    return pos + Vec2(flipped ? normalSpawnOffset : -normalSpawnOffset, 0.0f);
}

// Falls back on the normal place when no other is set.
Vec2 KXBlurpingBeauty::SuccessSpawnPos() const {
    return hasSuccessPos ? pos + successSpawnPos : normalSpawnPos();
}

void KXBlurpingBeauty::init(KXMap& map) {
    // Needed even without a body, since an input can still start `burp`.
    mRMap_ = map;
    if (!noBody) {
        body = spawnObject(&map.transform())->component<KXBlurpingBeautyBody>();
        body->burped = bind(&KXBlurpingBeauty::swallowed);
    }
}

Value KXBlurpingBeauty::handleInput(int /*port*/, const Value& /*payload*/) {
    // Useless gates ignore inputs, so `letGo` is reached only through a body's contact and can
    // count on `body` being there.
    if (!useless) {
        burp(nullptr);
    }
    return {};
}

Ref<engine::Transform> KXBlurpingBeauty::spawnObject(engine::Transform* parent) {
    using namespace ResourceCash::Cash;
    engine::Transform& creature =
        Instantiate(Quillon_map_templates__blurping_beauty_template_KXBlurpingBeautyBody, parent)
            ->transform();
    creature.setLocalPosition(pos3());
    setFlipped(creature, flipped);
    return creature;
}

void KXBlurpingBeauty::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    setFlipped(spawned, flipped);
}

void KXBlurpingBeauty::swallowed(KXCharacter2& hero) {
    engine::audio::postEvent(KXGameValues::Shared()->effectDreamWorldEnterVoice,
                             KXCamera::Shared()->object());
    burp(&hero);
    hero.burped();
}

void KXBlurpingBeauty::burp(KXCharacter2* hero) {
    fireTrigger(Out::Burp, this);
    setControlsEnabled(false);
    mRMap_->character->cancelWalkTarget();
    // Null when a graph input opened the gate.
    if (hero) {
        freezeCharacter(*hero, heroFreezeTime);
    }
    if (useless) {
        // The controls return after 2 seconds, and the creature can swallow again after 3.
        WaitSec::ExecureDelayed(holdTime, bind(&KXBlurpingBeauty::letGo));
    } else {
        WaitSec::ExecureDelayed(sublevelDelay, bind([this] { mRMap_->blurpedForLevel(*this); }));
    }
}

void KXBlurpingBeauty::letGo() {
    setControlsEnabled(true);
    mRMap_->character->character().interrupCurrentAction();
    // The extra second gives the hero time to get away before the creature reacts to him again.
    WaitSec::ExecureDelayed(restTime,
                            bind([this] { body->_state = KXBlurpingBeautyBody::State::idle; }));
}

void KXBlurpingBeauty::describe(engine::TypeBuilder<KXBlurpingBeauty>& type) {
    type.base<KXModifierPos>()
        .field("noBody", &KXBlurpingBeauty::noBody)
        .field("flipped", &KXBlurpingBeauty::flipped)
        .field("level", &KXBlurpingBeauty::level)
        .field("hasSuccessPos", &KXBlurpingBeauty::hasSuccessPos)
        .field("normalSpawnOffset", &KXBlurpingBeauty::normalSpawnOffset)
        .field("breakeDreamworldAchievement", &KXBlurpingBeauty::breakeDreamworldAchievement)
        .field("useless", &KXBlurpingBeauty::useless)
        .field("successSpawnPos", &KXBlurpingBeauty::successSpawnPos);
}
ENGINE_REGISTER(KXBlurpingBeauty);

}  // namespace quillon
