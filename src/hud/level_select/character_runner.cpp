/*
 * Moves the hero between the map's stones with timed actions that advance in the physics step.
 * Requests to go to a stone or to a world choose a target, then share one path that either steers
 * his physics body in a straight line or fades him out and in again. The stone he left and the
 * stone ahead bracket each move and become equal on arrival; direction, neighbours and distance
 * are all read from that pair. The map, the pair and his colour must be prepared before a move is
 * asked for.
 */
#include "hud/level_select/character_runner.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/world_map.hpp"

namespace quillon {

void KXLevelSelectCharacterRunner::prepareForLevelData(KXLevelSelectMenuUI& map, MapLevel& level) {
    // Fades build on this colour and replace nothing but its alpha.
    origialCharacterColor_ = Holdrin->animController().Color();
    actionManager_.stopAllActions();
    currentLevel = nextLevel = level;
    levelSelectUI_ = map;
    state_ = State::idle;
    Holdrin->tr().setPosition(getPos(level));
    level.node->Selected = true;
}

bool KXLevelSelectCharacterRunner::runCharacter(MapLevel& target, bool forced,
                                                Callback<> onArrival) {
    const int stones = stonesOnTheWayTo(target);
    // Standing at stone 4, target 4 counts 0 and needs `forced`. On the way from 4 to 5, target 5
    // is refused as the present goal, while 4 counts 1 and turns him back on foot.
    if (stones == 0 ? !forced : nextLevel == &target) {
        return false;
    }
    runPath(target, stones <= 1 && target.world == currentLevel->world, std::move(onArrival));
    return true;
}

bool KXLevelSelectCharacterRunner::runToWorld(MapWorld& world, Callback<> onArrival) {
    if (nextLevel->world == &world) {
        return false;
    }
    // runPath() deselects currentLevel too, but by then that is another stone, so the one he
    // leaves must be cleared here.
    currentLevel->node->Selected = false;

    const auto lastOf = [](MapWorld& of) -> MapLevel& { return of.levels.at(of.levelLength - 1); };
    std::vector<MapWorld>& worlds = levelSelectUI_->worldList;
    const bool goesBack = world.index < nextLevel->world->index;
    // He is treated as coming from the border of the world next to the target, so that the
    // direction is right however far he travels. From world 0 to world 2 this is the last stone of
    // world 1, and the target is the first of world 2. Each world used here needs at least one
    // stone.
    currentLevel =
        goesBack ? worlds.at(world.index + 1).levels.at(0) : lastOf(worlds.at(world.index - 1));
    runPath(goesBack ? lastOf(world) : world.levels.at(0), false, std::move(onArrival));
    return true;
}

Vec3 KXLevelSelectCharacterRunner::getPos(const MapLevel& level) const {
    return level.world->parent(transform()).transformPoint(level.pos + level.characterOffset);
}

bool KXLevelSelectCharacterRunner::isStayingOnWorld(const MapWorld& world) const {
    return !isRunning() && currentLevel->world == &world;
}

bool KXLevelSelectCharacterRunner::isRunningPositiveDirection() const {
    return currentLevel->indexInMap < nextLevel->indexInMap;
}

Ref<MapLevel> KXLevelSelectCharacterRunner::getAdjacent(bool positive) const {
    if (isRunning()) {
        // Between two stones the neighbours are the ends of the move. Going from 4 to 5, forward
        // gives 5 and back gives 4.
        return positive == isRunningPositiveDirection() ? nextLevel : currentLevel;
    }
    const int index = currentLevel->indexInMap + (positive ? 1 : -1);
    const auto& stones = levelSelectUI_->map;
    return index >= 0 && index < std::ssize(stones) ? stones[index] : nullptr;
}

void KXLevelSelectCharacterRunner::eachPhysicsStep() {
    // The walk sets a velocity for one step at a time, so its action has to advance with the
    // physics.
    actionManager_.Update(engine::time::delta());
}

/// Counts the target. Under way between two stones, he has both still before him.
int KXLevelSelectCharacterRunner::stonesOnTheWayTo(const MapLevel& target) const {
    // Standing at 4, target 6 counts 2. Between 4 and 5, target 6 counts 2 and target 3 counts 0 +
    // 2.
    const auto [low, high] = std::minmax(currentLevel->indexInMap, nextLevel->indexInMap);
    return std::max(target.indexInMap - low, 0) + std::max(high - target.indexInMap, 0);
}

void KXLevelSelectCharacterRunner::runPath(MapLevel& target, bool isNeighbour,
                                           Callback<> onArrival) {
    currentLevel->node->Selected = false;
    actionManager_.stopAllActions();
    state_ = State::running;
    nextLevel = target;

    // Stone and state are settled before onArrival runs, so the callback finds him idle at the new
    // stone.
    const Callback<> arrive = bind([this, onArrival] {
        currentLevel = nextLevel;
        state_ = State::idle;
        onArrival();
        currentLevel->node->Selected = true;
    });
    if (isNeighbour) {
        runCharacterDirect(getPos(target), arrive);
    } else {
        fadeCharacter(getPos(target), arrive);
    }
}

void KXLevelSelectCharacterRunner::runCharacterDirect(Vec2 destination, Callback<> onArrival) {
    setAlpha(1.0f);  // The walk may have cut a fade short.
    const Vec2 start = Holdrin->tr().position();
    const Ref<engine::Body> body = Holdrin->controller->rb();
    // Each step aims at the point due by now from wherever the body really is, so errors do not
    // add up. Being 0.1 short with a step of 0.02 gives a speed of 5.
    const auto steer = [=](float progress) {
        const Vec2 due = engine::lerpUnclamped(start, destination, progress);
        body->setVelocity((due - body->position()) / engine::time::delta());
    };
    // Without this the body would keep the velocity of the last step.
    const auto halt = [=] {
        body->setVelocity({});
        onArrival();
    };
    // Long walks are sped up to fit the limit: 6 units at velocity 5 would take 1.2 seconds, but a
    // limit of 0.8 wins.
    const float time = std::min(maxWalkTime, glm::distance(start, destination) / characterVelocity);
    actionManager_.doTimedAction(time, steer, halt);
}

void KXLevelSelectCharacterRunner::fadeCharacter(Vec3 destination, Callback<> onArrival) {
    // A walk that was cut short leaves its velocity on the body.
    Holdrin->controller->rb().setVelocity({});
    const auto fadeOut = [this](float progress) { setAlpha(1.0f - progress); };
    // The jump happens while he is invisible, and onArrival waits until he has faded in, after
    // twice fadeDurationRate.
    const auto reappear = [=, this] {
        Holdrin->tr().setPosition(destination);
        actionManager_.doTimedAction(fadeDurationRate,
                                     bind(&KXLevelSelectCharacterRunner::setAlpha), onArrival);
    };
    actionManager_.doTimedAction(fadeDurationRate, bind(fadeOut), bind(reappear));
}

void KXLevelSelectCharacterRunner::setAlpha(float alpha) {
    Holdrin->animController().setColor(origialCharacterColor_.withAlpha(alpha));
}

void KXLevelSelectCharacterRunner::describe(
    engine::TypeBuilder<KXLevelSelectCharacterRunner>& type) {
    using Self = KXLevelSelectCharacterRunner;
    // The two stones are left out, as they are set while the map runs.
    type.field("Holdrin", &Self::Holdrin)
        .field("characterVelocity", &Self::characterVelocity)
        .field("maxWalkTime", &Self::maxWalkTime)
        .field("fadeDurationRate", &Self::fadeDurationRate);
}
ENGINE_REGISTER(KXLevelSelectCharacterRunner);

}  // namespace quillon
