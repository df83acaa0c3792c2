#pragma once

#include "foundation/core.hpp"

namespace quillon {

class Layer;

/// A marker at the edge of the screen, in the direction of a target that is out of view.
/// It goes when its target does.
class OutScreenTracker : public engine::Component {
public:
    static constexpr float ANIM_TIME = 0.2f;

    enum class Mode { AllEdges, RightEdge, TopEdge };

    Ref<engine::Transform> target;
    Mode mode = Mode::AllEdges;
    Vec2 screenOffset;  ///< The margin that it keeps from the edges.
    /// It shows while the target is between these distances beyond the edge.
    float stopTrackingDistance = 0.0f;
    float maxDistance = engine::infinity;

    static Ref<OutScreenTracker> construct(engine::Transform& target, Vec2 screenOffset,
                                           float stopTrackingDistance, float maxDistance);

    static void describe(engine::TypeBuilder<OutScreenTracker>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    /// Where on the layer the marker belongs; none when it should not show.
    std::optional<Vec2> findPlace() const;
    std::optional<Vec2> crossing(Vec2 centre, Vec2 projected, const Rect& edges) const;
    void reverseTime();

    Ref<Layer> layer_;
    float time_ = 0.0f;  ///< What is left of growing or shrinking.
    bool hiding_ = true;
};

}  // namespace quillon
