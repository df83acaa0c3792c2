#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Particle trails that follow fingers across the screen.
class SwipeEffect : public engine::Component {
public:
    struct Swipe {
        Ref<engine::ParticleSystem> system;
        Ref<engine::Transform> tr;
    };
    using SwipePtr = std::shared_ptr<Swipe>;

    SwipePtr beginSwipe(Vec3 position);
    void updateSwipe(const SwipePtr& swipe, Vec3 position);
    /// The trail bursts apart, and is free again a second later.
    void endSwipe(const SwipePtr& swipe);
    void endAllSwipes();

    void newSwipeToCash();
    void addSwiteToCash(SwipePtr swipe);

private:
    void whenStarted() override;

    std::vector<SwipePtr> activeSwipes_;
    std::vector<SwipePtr> cash_;
};

}  // namespace quillon
