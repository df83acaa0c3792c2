/*
 * Plays what a refresh of the stones found as one chain of callbacks and keeps the map in step
 * with the cloud afterwards. Each step holds the next one, so a step that did not call on would
 * stop the chain and the caller's onFinish with it. That callback leads to startSyncTimer, which
 * syncs, refreshes and comes back here, so the timer is armed again after the animations are over.
 */
#include "foundation/actions/adapters.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/world_map.hpp"

namespace quillon {

namespace {

/// The steps of game time make the sequence wait for the curtain, which holds the time scale at 0.
constexpr int stepsBeforeStart = 2;
constexpr float startDelay = 0.5f;
constexpr float finishedWorldPause = 2.0f;
constexpr float glideTime = 1.5f;

float eased(float from, float to, AbstractAction::MoveType easing, float progress) {
    return engine::lerpUnclamped(from, to, AbstractAction::BendProgress(easing, progress));
}

}  // namespace

// With stones A and B in different worlds on the first pass, the order is A's animation, the run
// to A and a pause, the glide, B's animation, the run to B, onFinish. With no stones, onFinish
// still runs after the wait.
void KXLevelSelectMenuUI::playNecessaryRockAnimations(const std::vector<Ref<Level>>& levels,
                                                      Callback<> onFinish, bool firstTime) {
    // Built from the end, each step holding the one that follows it.
    Callback<> chain = std::move(onFinish);
    for (auto i = std::ssize(levels) - 1; i >= 0; --i) {
        Level& level = *levels[i];
        const bool leavesWorld =
            firstTime && i + 1 < std::ssize(levels) && levels[i + 1]->world != level.world;
        if (leavesWorld) {
            chain = worldStep(level, *levels[i + 1], chain);
        }
        chain = stoneStep(level, firstTime && !leavesWorld, chain);
    }

    const auto wait = std::make_shared<TimelessActionAdapter>(
        bind([steps = 0]() mutable { return ++steps >= stepsBeforeStart; }));
    // actionManager_ runs on unscaled time and would count the delay down behind the curtain, so
    // it gets the delay when the wait is over.
    wait->onFinish.add(
        bind([this, chain] { actionManager_.doTimedAction(startDelay, nullptr, chain); }));
    wait->fire();
}

Callback<> KXLevelSelectMenuUI::stoneStep(Level& level, bool sendsCharacter, Callback<> next) {
    const Callback<> afterwards = bind([this, &level, sendsCharacter, next] {
        if (sendsCharacter) {
            runToTarget(level, false);
        }
        // Does not wait for the hero to arrive, which is why becomeReady asks whether he still
        // runs.
        next();
    });
    return bind([this, &level, afterwards] { level.node->playAnims(afterwards, *this); });
}

Callback<> KXLevelSelectMenuUI::worldStep(Level& from, Level& to, Callback<> next) {
    const Callback<> moveOn = bind([this, &to, next] {
        setSelectedWorld(to.world->index);
        // Drops a stone tapped before the glide; becomeReady would otherwise send the hero to it
        // afterwards.
        runAfterRequiredAims_ = nullptr;
        glideToWorld(to.world->index, next);
    });
    const Callback<> linger = bind([this, &from, moveOn] {
        detailStone->showLevel(from.path, *from.node, false);
        actionManager_.doTimedAction(finishedWorldPause, nullptr, moveOn);
    });
    return bind([this, &from, linger] {
        // When no run starts, nothing would call linger later, so it is called here.
        if (!characterRunner->runCharacter(from, true, linger)) {
            linger();
        }
    });
}

void KXLevelSelectMenuUI::glideToWorld(int index, Callback<> onArrival) {
    using Easing = AbstractAction::MoveType;
    const Vec3 from = cameraPoint();
    const Vec3 to = worldPoint(index);
    const float halfwayZ = getFarZForPoint((from + to) / 2.0f);
    const auto glide = [=, this](float progress) {
        // Across and upward the move is one curve; the depth goes to halfwayZ in the first half
        // and on to the new world's depth in the second. At 0.25 the first part is half done, and
        // at 0.5 the two parts meet at halfwayZ.
        setCameraPoint({eased(from.x, to.x, Easing::Soft, progress),
                        eased(from.y, to.y, Easing::Soft, progress),
                        progress < 0.5f
                            ? eased(from.z, halfwayZ, Easing::EaseOut, 2.0f * progress)
                            : eased(halfwayZ, to.z, Easing::EaseIn, 2.0f * progress - 1.0f)});
    };
    ActionEventAdapter::fireSimple(glideTime, bind(glide))->onFinish.add(onArrival);
}

void KXLevelSelectMenuUI::startSyncTimer() {
    const Callback<> refresh = bind([this] {
        prepareForLevels(*KXMapData::Shared(), characterRunner->nextLevel->path,
                         bind(&KXLevelSelectMenuUI::startSyncTimer), false);
    });
    actionManager_.doTimedAction(serverSyncPeriod, nullptr,
                                 [refresh] { KXLevelContext::Shared()->syncWithCloud(refresh); });
}

}  // namespace quillon
