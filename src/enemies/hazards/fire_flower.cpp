/*
 * Runs a flower that shoots on a timer, on request, or both. `init` places the body and sets the
 * first delay; `eachFrame` counts down, picks the next period and starts a shot. A shot has two
 * halves: the clip starts now, and the bullet leaves `fireAnimDelay` later through a delayed
 * callback. When shots follow each other faster than that delay, and the controller has a third
 * group, a looping clip stands in for the single ones until the burst ends.
 */
#include "enemies/hazards/fire_flower.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/controller.hpp"
#include "enemies/facing.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

namespace {

constexpr int shootGroup = 1;
constexpr int serialGroup = 2;
constexpr int serialLoopState = 0;
constexpr int serialEndState = 1;

}  // namespace

// Needs `bulletRes` to be set, as it is used unchecked.
void KXFireFlowerData::Data::prepare() const {
    bulletRes->ensureEffects();
}

void KXFireFlowerData::Data::describe(engine::TypeBuilder<Data>& type) {
    type.field("animController", &Data::animController)
        .field("bulletType", &Data::bulletType)
        .field("bulletRes", &Data::bulletRes)
        .field("fireAnimDelay", &Data::fireAnimDelay)
        .field("bulletOffset", &Data::bulletOffset);
}

void KXFireFlowerData::describe(engine::TypeBuilder<KXFireFlowerData>& type) {
    type.field("data", &KXFireFlowerData::data);
}
ENGINE_REGISTER(KXFireFlowerData);

void KXFireFlower::init(KXMap& level) {
    map_ = level;
    spawnObject(&level.transform());
    time_ = startDelay;
}

Value KXFireFlower::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::SetParent: {
            // A payload that holds no transform puts the flower back under the map.
            const Ref<engine::Transform> holder = payload.asObject<engine::Transform>();
            body->transform().setParent(holder ? holder.get() : &map_->transform());
            break;
        }
        case In::Shoot:
            // Leaves `time_` alone, so the next timed shot comes when it would have come anyway.
            shootWithAnimation();
            break;
        case In::CancelShot:
            cancelShot();
            body->anim()->clearQueue();
            break;
    }
    return {};
}

Ref<engine::Transform> KXFireFlower::spawnObject(engine::Transform* under) {
    // Authored data wins: the shared kind is copied only while `_data` has no controller. With
    // neither, no body is made, and `eachFrame` then never shoots.
    if (!_data.animController && flowerData) {
        _data = flowerData->data;
    }
    if (!_data.animController) {
        return nullptr;
    }
    _data.prepare();
    body = engine::instantiate(_data.animController);
    body->transform().setParent(parent ? &parent->tr() : under);
    place(body->transform());
    setFlipped(body->transform(), flipped);
    return body->transform();
}

void KXFireFlower::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    setFlipped(spawned, flipped);
}

void KXFireFlower::eachFrame() {
    time_ -= engine::time::delta();
    if (time_ >= 0.0f || !body) {
        return;
    }
    // Adding to the remainder, instead of overwriting it, keeps the rhythm from drifting: a shot
    // that is 0.01 late with a period of 1.5 leaves 1.49 to the next.
    time_ += nextIndex_ < extraPeriods.size() ? extraPeriods[nextIndex_] : period;
    // With two extra periods the index runs 0, 1, 2, 0, where 2 stands for `period`. With none it
    // stays 0, so `period` is used each time.
    nextIndex_ = (nextIndex_ + 1) % (extraPeriods.size() + 1);
    shootWithAnimation();
}

void KXFireFlower::shootWithAnimation() {
    // Must come after `time_` has been moved on to the next shot, because the choice of clip
    // depends on how soon that one is due.
    const bool endsSerialFire = startFireAnimation();
    ws_ = WaitSec::ExecureDelayed(_data.fireAnimDelay, bind([this, endsSerialFire] {
                                      // The body may have gone during the delay.
                                      if (!body) {
                                          return;
                                      }
                                      fireBullet();
                                      if (endsSerialFire) {
                                          body->setCurrentGroup(anim_groups::idle);
                                          serialFireStarted_ = false;
                                          playSerialClip(serialEndState);
                                      }
                                  }));
}

// Takes `time_` as the gap to the next shot. With a delay of 0.4, extra periods of 0.2 and 0.2 and
// a period of 2, the first shot starts the loop, the second finds it running, and the third sees a
// gap of 2 and answers true, so its callback plays the ending.
bool KXFireFlower::startFireAnimation() {
    if (std::ssize(body->stateGroups()) > serialGroup && time_ < _data.fireAnimDelay) {
        // Only the first shot of a burst starts the loop; starting it again on later ones would
        // restart the clip.
        if (!std::exchange(serialFireStarted_, true)) {
            body->setCurrentGroup(anim_groups::none);
            playSerialClip(serialLoopState);
        }
        return false;
    }
    if (!serialFireStarted_) {
        body->playOneTime(shootGroup);
    }
    return serialFireStarted_;
}

void KXFireFlower::playSerialClip(int stateIndex) const {
    const GroupState& state = body->stateGroups().at(serialGroup).states.at(stateIndex);
    body->anim()->playAnimation(state.index)->speed = state.speed;
}

void KXFireFlower::fireBullet() const {
    const Vec3 up = body->transform().up();
    // The bullet hangs under the map, so it doesn't move along with a flower that is carried by
    // another object.
    const Ref<KXBasicBullet> bullet =
        KXBasicBullet::takeFromPool(*_data.bulletRes, &map_->transform(),
                                    body->transform().position() + up * _data.bulletOffset);
    // The reach of an arc goes with speed squared over gravity, so speed has to grow with the root
    // of gravity: under four times the pull, twice the speed gives the same arc.
    bullet->setVelocity(up * bulletVelocity * KXResources::Shared().sqrtGravityRateForBase25);
    bullet->object().setLayer(layers::damage);
}

// Forgets the pending shot as it stops it, so calling this again, or with nothing pending, does
// nothing. It also runs on destruction, since the callback uses `this`.
void KXFireFlower::cancelShot() {
    if (const std::shared_ptr<WaitSec> pending = std::exchange(ws_, nullptr)) {
        pending->stop();
    }
}

void KXFireFlower::describe(engine::TypeBuilder<KXFireFlower>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .field("period", &KXFireFlower::period)
        .field("extraPeriods", &KXFireFlower::extraPeriods)
        .field("startDelay", &KXFireFlower::startDelay)
        .field("bulletVelocity", &KXFireFlower::bulletVelocity)
        .field("_data", &KXFireFlower::_data)
        .field("flowerData", &KXFireFlower::flowerData)
        .field("flipped", &KXFireFlower::flipped);
}
ENGINE_REGISTER(KXFireFlower);
ENGINE_REGISTER(KXDragonFlower);

}  // namespace quillon
