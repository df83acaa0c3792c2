/*
 * Shows particle trails for swipes, using a pool of systems. beginSwipe takes one from the pool,
 * updateSwipe moves it while keeping its new particles nearly still, and endSwipe flings them
 * apart and returns the system once the burst is over. A swipe stays in activeSwipes_ from its
 * beginning until its return, burst included.
 */
#include "level_objects/effects/swipe_effect.hpp"

#include "engine/render/particle_system.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "game/resources/resource_cash.hpp"

namespace quillon {
namespace {

constexpr int preparedSwipeCount = 2;
// While the finger is down, the particles all but stand still and do not die.
constexpr float heldLifetime = 100.0f;
constexpr float heldSpeed = 0.01f;
constexpr float burstSpeedFactor = 500.0f;
constexpr float burstTime = 1.0f;

}  // namespace

ENGINE_REGISTER(SwipeEffect);

void SwipeEffect::whenStarted() {
    for (int i = 0; i < preparedSwipeCount; ++i) {
        newSwipeToCash();
    }
}

void SwipeEffect::newSwipeToCash() {
    namespace Cash = ResourceCash::Cash;
    const auto system =
        Cash::Instantiate(Cash::Quillon_Effect_SwipeEffect__swipeEffect_template_ParticleSystem);
    // Pooled systems have to outlive the scene they were created in.
    engine::keepAcrossScenes(system->object());
    addSwiteToCash(std::make_shared<Swipe>(Swipe{system, system->transform()}));
}

// Swipes are emptied and deactivated before pooling, so a reused one does not show old particles.
void SwipeEffect::addSwiteToCash(SwipePtr swipe) {
    swipe->system->stop();
    swipe->system->clear();
    swipe->system->object().setActive(false);
    cash_.push_back(std::move(swipe));
}

SwipeEffect::SwipePtr SwipeEffect::beginSwipe(Vec3 position) {
    // The prepared swipes are only a starting stock; the pool grows when more are needed at once.
    if (cash_.empty()) {
        newSwipeToCash();
    }
    const SwipePtr swipe = cash_.back();
    cash_.pop_back();
    swipe->tr->setLocalPosition(position);
    swipe->system->object().setActive(true);
    swipe->system->emissionEnabled = true;
    swipe->system->play();
    activeSwipes_.push_back(swipe);
    return swipe;
}

void SwipeEffect::updateSwipe(const SwipePtr& swipe, Vec3 position) {
    swipe->tr->setLocalPosition(position);
    swipe->system->startLifetime = heldLifetime;
    swipe->system->startSpeed = heldSpeed;
}

void SwipeEffect::endSwipe(const SwipePtr& swipe) {
    for (engine::Particle& particle : swipe->system->particles()) {
        // A particle emitted at the held speed of 0.01 leaves at 5.
        particle.velocity *= burstSpeedFactor;
        // Cuts the long held lifetime so that the particles die as the burst ends. Both values are
        // set, making each particle start its life afresh.
        particle.remainingLifetime = particle.startLifetime = burstTime;
    }
    WaitSec::ExecureDelayed(burstTime, bind([this, swipe] {
                                // endAllSwipes() may have returned this swipe during the wait.
                                // Pooling only what was still active keeps it from entering the
                                // pool twice.
                                if (std::erase(activeSwipes_, swipe) > 0) {
                                    addSwiteToCash(swipe);
                                }
                            }));
}

void SwipeEffect::endAllSwipes() {
    // Returns every active swipe at once, cutting short those whose burst is still running.
    for (SwipePtr& swipe : std::exchange(activeSwipes_, {})) {
        addSwiteToCash(std::move(swipe));
    }
}

}  // namespace quillon
