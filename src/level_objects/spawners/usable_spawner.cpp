/*
 * A fixed ring of compounds is made in `init`, and one is put down per armed attack. Arming
 * subscribes to the hero's attack and starts hiding the next piece of the ring if it is still out.
 * The attack then claims that piece in `becomeVisible`, which may wait for the availability check
 * before `putDown` places it. Each entry's state and end time keep a piece from being reused while
 * it is still appearing or hiding.
 */
#include "level_objects/spawners/usable_spawner.hpp"

#include "characters/player/player.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "game/level/map.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "logic/graph/compound.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

void KXUsableAvailabilityCheck::isAvailable(Vec3 castPosition, Vec3 target,
                                            const Answer& answer) const {
    // Without a trail the answer comes before this call returns. With one it comes after the
    // flight, so callers must cope with both.
    if (trailEffectIndex < 0) {
        isAvailable(target, answer);
        return;
    }
    const Ref<NVFullEffect> trail = effectCash->PlayEffect(trailEffectIndex, nullptr, castPosition);
    const auto flight = ActionEventAdapter::fireSimple(trailTime, trail->bind([=](float progress) {
        trail->transform().setPosition(engine::lerp(castPosition, target, progress));
    }));
    flight->onFinish.add(trail->bind([check = Ref(this), trail, target, answer] {
        trail->Stop();
        if (answer) {
            check->isAvailable(target, answer);
        }
    }));
}

void KXUsableAvailabilityCheck::isAvailable(Vec3 position, const Answer& answer) const {
    const bool free = !engine::physics::overlapCircle(position, radius, layerMask);
    if (!free) {
        effectCash->PlayEffect(effectIndex, nullptr, position);
    }
    // A refusal is answered too, after its effect is played. This overload calls `answer` without
    // testing it, so it needs a real callback.
    answer(free);
}

void KXUsableAvailabilityCheck::describe(engine::TypeBuilder<KXUsableAvailabilityCheck>& type) {
    type.field("radius", &KXUsableAvailabilityCheck::radius)
        .field("effectCash", &KXUsableAvailabilityCheck::effectCash)
        .field("effectIndex", &KXUsableAvailabilityCheck::effectIndex)
        .field("trailEffectIndex", &KXUsableAvailabilityCheck::trailEffectIndex)
        .field("trailTime", &KXUsableAvailabilityCheck::trailTime);
}
ENGINE_REGISTER(KXUsableAvailabilityCheck);

// A duration of 0 ends the transition at once, since `transitionEnd` also accepts an end time
// equal to now.
void KXUsableSpawner::instanceData::enter(State next, float duration) {
    state = next;
    endTime = engine::time::now() + duration;
}

void KXUsableSpawner::init(KXMap& map) {
    // The list must not grow after this loop, because `hideOneIfNecessary` keeps a reference to an
    // entry in a delayed callback. At least one piece is needed, or `instances_.at` throws when
    // the spawner is armed.
    for (int i = 0; i < maxSimultaniousInstance; ++i) {
        const auto piece = engine::instantiate(compoundInstance, &map.transform());
        piece->speakThrough(*this);
        piece->object().setActive(true);
        instances_.push_back({piece});
        callInstanceSlot(*piece, indexSlotHideImmediately);
        NVCompoundInstance::callInitFunctions(*piece, map);
    }
}

Value KXUsableSpawner::handleInput(int port, const Value& payload) {
    // Arming again before the attack is used has no effect, so the attack handler is not added
    // twice.
    if (static_cast<In>(port) == In::Arm && !armed_) {
        armed_ = payload.asObject<engine::Component>()->component<KXCharacter2>();
        armed_->onAttack.add(bind(&KXUsableSpawner::characterAttack));
        hideOneIfNecessary();
    }
    return {};
}

void KXUsableSpawner::callInstanceSlot(KXCompoundObject& instance, int index,
                                       const Value& payload) {
    if (index >= 0) {
        instance.fireTrigger(index, payload);
    }
}

void KXUsableSpawner::characterAttack(KXCharacter2& hero) {
    // If the next piece is still hiding, the spawner stays armed and a later attack tries again.
    if (becomeVisible(nextInstance_, hero)) {
        hero.onAttack.remove(bind(&KXUsableSpawner::characterAttack));
        armed_ = nullptr;
    }
}

// Returns true when the attack has been used, which does not yet mean that the piece is down: the
// check may still refuse the spot.
bool KXUsableSpawner::becomeVisible(int index, KXCharacter2& hero) {
    instanceData& entry = instances_.at(index);
    if (entry.state != instanceData::State::Hidden || !entry.transitionEnd()) {
        return false;
    }
    const Vec3 centre = hero.character().center();
    // Only x is mirrored. An offset of (2, 1, 0) becomes (-2, 1, 0) for a hero whose x scale is
    // negative.
    const Vec3 spot = centre + positionOffset * Vec3(engine::sign(hero.localScale().x), 1, 1);
    // Claimed before the check is asked, because its answer can come several frames later and the
    // entry must not look free until then.
    entry.enter(instanceData::State::Visible, bornAnimTime);
    if (!availabilityCheck) {
        putDown(index, hero, spot);
        return true;
    }
    // The piece appears only after the trail has landed. With the default times, 0.3 for each, the
    // transition ends 0.6 seconds after the attack.
    entry.endTime += availabilityCheck->trailTime;
    availabilityCheck->isAvailable(centre, spot,
                                   bind([this, index, spot, user = Ref(hero)](bool available) {
                                       if (available) {
                                           putDown(index, *user, spot);
                                       } else {
                                           // Gives the piece back with no hiding time.
                                           // `nextInstance_` has not moved, so the next armed
                                           // attack uses the same piece.
                                           instances_[index].enter(instanceData::State::Hidden, 0);
                                       }
                                   }));
    return true;
}

// The spot was fixed at the attack, but the direction and the ground are read from the hero now,
// when the piece is put down.
void KXUsableSpawner::putDown(int index, const KXCharacter2& hero, Vec3 spot) {
    KXCompoundObject& piece = *instances_[index].instance;
    callInstanceSlot(piece, indexSlotUsedAtPose, spot);
    callInstanceSlot(piece, indexSlotSetDirectionVector,
                     Vec3(engine::sign(hero.localScale().x), 0, 0));
    callInstanceSlot(piece, indexSlotSetCharacterGround, hero.feet().GroundBody());
    // Wraps round: with three pieces, 2 is followed by 0. With a single piece the index stays 0,
    // so arming hides the piece that was placed last.
    nextInstance_ = (nextInstance_ + 1) % static_cast<int>(instances_.size());
}

void KXUsableSpawner::hideOneIfNecessary() {
    instanceData& entry = instances_.at(nextInstance_);
    // A piece in `VisibleButWaiting` already has its hiding scheduled, so it is skipped here and
    // not hidden twice.
    if (entry.state != instanceData::State::Visible) {
        return;
    }
    const Callback<> hide = bind([this, &entry] {
        if (entry.instance) {
            // Hidden from now on, but `becomeVisible` refuses the piece until `hideAnimTime` has
            // passed as well.
            entry.enter(instanceData::State::Hidden, hideAnimTime);
            callInstanceSlot(*entry.instance, indexSlotHideWithAnimation);
        }
    });
    if (entry.transitionEnd()) {
        hide();
    } else {
        // Lets the appearing animation finish first. If it ends at 10.3 and the spawner is armed
        // at 10.1, the piece is hidden after another 0.2 seconds.
        entry.state = instanceData::State::VisibleButWaiting;
        WaitSec::ExecureDelayed(entry.endTime - engine::time::now(), hide);
    }
}

void KXUsableSpawner::describe(engine::TypeBuilder<KXUsableSpawner>& type) {
    type.base<KXModifierPos>()
        .field("maxSimultaniousInstance", &KXUsableSpawner::maxSimultaniousInstance)
        .field("hideAnimTime", &KXUsableSpawner::hideAnimTime)
        .field("bornAnimTime", &KXUsableSpawner::bornAnimTime)
        .field("positionOffset", &KXUsableSpawner::positionOffset)
        .field("compoundInstance", &KXUsableSpawner::compoundInstance)
        .field("availabilityCheck", &KXUsableSpawner::availabilityCheck)
        .field("indexSlotUsedAtPose", &KXUsableSpawner::indexSlotUsedAtPose)
        .field("indexSlotHideWithAnimation", &KXUsableSpawner::indexSlotHideWithAnimation)
        .field("indexSlotHideImmediately", &KXUsableSpawner::indexSlotHideImmediately)
        .field("indexSlotSetDirectionVector", &KXUsableSpawner::indexSlotSetDirectionVector)
        .field("indexSlotSetCharacterGround", &KXUsableSpawner::indexSlotSetCharacterGround);
}
ENGINE_REGISTER(KXUsableSpawner);

}  // namespace quillon
