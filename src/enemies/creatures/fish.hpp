#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVWater;
class TBAnimationController;

/// The part of a water in which its fish swim.
class KXFishGroup : public engine::Component {
public:
    Ref<NVWater> water;
    Ref<engine::BoxCollider> watrCol;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;

    static Ref<KXFishGroup> construct(NVWater& water, float minDepth, float maxDepth);
};

/// Swims to and fro along a band of its water, or after a leader. Its art faces left.
class KXFish : public engine::Component {
public:
    enum class State { swimming, turning, running };

    Ref<TBAnimationController> animController;
    float speed = 0.0f;
    Ref<KXFishGroup> groupManager;

    /// None without a controller.
    Ref<engine::Transform> tr() const;
    State state() const { return state_; }
    /// In the water's space. Puts it somewhere on that band.
    void setPatrolParams(float y, float startx, float width);
    void setLeader(KXFish& fish, float xoffset, float yoffset);
    static float randomf(float min, float max) { return engine::random::range(min, max); }

    static void describe(engine::TypeBuilder<KXFish>& type);

private:
    void eachFrame() override;
    /// 1 when it swims toward +x, else -1.
    float heading() const;
    void chooseTarget();
    void swim();
    void startTurn();
    void turn();

    // For a follower, the first two are its offsets from the leader.
    float pat_y_ = 0.0f;
    float pat_startx_ = 0.0f;
    float pat_width_ = 0.0f;
    float targetx_ = 0.0f;
    State state_ = State::swimming;
    float ttime_ = 0.0f;  ///< How long the turn takes.
    float time_ = 0.0f;
    Ref<KXFish> leader_;
};

}  // namespace quillon
