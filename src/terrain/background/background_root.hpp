#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The root of a built background. It knows how much of each depth the camera can come to see.
class SBRoot : public engine::Component {
public:
    Rect baseKadraj;  ///< The level's bounds.
    /// How far the view's left and bottom edges move outward for each unit of depth.
    float xgrow = 0.0f;
    float ygrow = 0.0f;

    float xmin(float z) const { return baseKadraj.x - xgrow * z; }
    float xmax(float z) const { return baseKadraj.xMax() + xgrow * z; }

    static void describe(engine::TypeBuilder<SBRoot>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
