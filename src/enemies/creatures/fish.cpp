/*
 * Lays a trigger box over the fishes' band of water, and moves each fish to and fro or after a
 * leader. Once placed, a fish is driven by eachFrame(): swim() runs until the goal is reached,
 * then turn() mirrors the fish and picks the next target. The sign of the x scale is what records
 * its direction, so both goals and steps go through heading().
 */
#include "enemies/creatures/fish.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "physics/water/water.hpp"

namespace quillon {

namespace {

constexpr int turnGroup = 2;
constexpr float turnShareOfClip = 0.9f;
constexpr float climbSharePerFrame = 0.05f;

}  // namespace

Ref<KXFishGroup> KXFishGroup::construct(NVWater& water, float minDepth, float maxDepth) {
    const auto group = engine::createObject("fish group", water.tr)->addComponent<KXFishGroup>();
    group->object().setLayer(layers::triggers);
    group->water = water;
    group->minDepth = minDepth;
    group->maxDepth = maxDepth;
    group->watrCol = group->addComponent<engine::BoxCollider>();
    group->watrCol->setTrigger(true);
    group->watrCol->setSize({water.Width(), maxDepth - minDepth});
    // The offset is the box's centre, with depths counted downward. For a width of 10 and depths 1
    // and 3, a 10 by 2 box sits at (5, -2).
    group->watrCol->setOffset(Vec2(water.Width(), -(maxDepth + minDepth)) / 2.0f);
    return group;
}
ENGINE_REGISTER(KXFishGroup);

Ref<engine::Transform> KXFish::tr() const {
    return animController ? animController->Tr() : nullptr;
}

void KXFish::setPatrolParams(float y, float startx, float width) {
    pat_y_ = y;
    pat_startx_ = startx;
    pat_width_ = width;
    state_ = State::swimming;
    tr()->setLocalPosition({startx + randomf(0.0f, width), y, 0.0f});
    if (engine::random::range(0, 2) == 0) {
        flip(*tr());
    }
    // Must follow the flip, since the target lies on the side that the fish now faces.
    chooseTarget();
}

void KXFish::setLeader(KXFish& fish, float xoffset, float yoffset) {
    leader_ = fish;
    pat_startx_ = xoffset;
    pat_y_ = yoffset;
    tr()->setLocalPosition(fish.tr()->localPosition() + Vec3(0.0f, yoffset, 0.0f));
}

void KXFish::eachFrame() {
    if (state_ == State::swimming) {
        swim();
    } else if (state_ == State::turning) {
        turn();
    }
}

float KXFish::heading() const {
    return isFlipped(*tr()) ? 1.0f : -1.0f;
}

void KXFish::chooseTarget() {
    const float edge = pat_startx_ + (heading() > 0.0f ? pat_width_ : 0.0f);
    // Draws from the farther half of the way ahead: from x 4 toward an edge at 10, between 7 and
    // 10.
    targetx_ = randomf((tr()->localPosition().x + edge) / 2.0f, edge);
}

void KXFish::swim() {
    const Vec2 position = tr()->localPosition();
    Vec2 goal{targetx_, pat_y_};
    if (leader_) {
        // The x offset follows this fish's own heading, so it changes sides when the fish turns.
        goal = Vec2(leader_->tr()->localPosition()) + Vec2(pat_startx_ * heading(), pat_y_);
    }
    Vec2 step{heading() * speed * engine::time::delta(),
              (goal.y - position.y) * climbSharePerFrame};
    if ((position.x - goal.x) * heading() >= 0.0f) {
        startTurn();
        step.x = std::max(step.x, 0.0f);
    }
    if (step.x != 0.0f) {
        tr()->setRight(engine::toVec3(step * heading()));
    }
    tr()->setLocalPosition2D(position + step);
}

void KXFish::startTurn() {
    state_ = State::turning;
    animController->playOneTime(turnGroup);
    ttime_ = turnShareOfClip * animController->getCurrentAnimsPlayTime();
    time_ = 0.0f;
}

void KXFish::turn() {
    time_ += engine::time::delta();
    // Returning here also keeps a turn of zero length from reaching the division by ttime_.
    if (time_ >= ttime_) {
        state_ = State::swimming;
        animController->stopAnim();
        flip(*tr());
        chooseTarget();
        return;
    }
    // From twice its speed forward to twice its speed back.
    const float pace = 2.0f - 4.0f * time_ / ttime_;
    // The pace is 0 at half time and the two halves cancel out, so the turn ends about where it
    // began.
    tr()->setLocalPosition(tr()->localPosition() +
                           Vec3(pace * heading() * speed * engine::time::delta(), 0.0f, 0.0f));
}

void KXFish::describe(engine::TypeBuilder<KXFish>& type) {
    type.field("animController", &KXFish::animController).field("speed", &KXFish::speed);
}
ENGINE_REGISTER(KXFish);

}  // namespace quillon
