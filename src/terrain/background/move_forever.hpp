#pragma once

#include "foundation/core.hpp"

namespace quillon {

class SBRoot;

/// Slides a background item sideways, and brings it back from the other side once no camera in the
/// level could see it any more.
class SBMoveForever : public engine::Component {
public:
    float xvel = 0.0f;  ///< Units a second, before the item's own scale.
    float width = 0.0f;
    Vec2 xlimits;  ///< Left and right, in the parent's space.

    Ref<SBRoot> findRoot() const;
    Vec3 posRelativeToRoot() const;
    /// Also applies the item's scale to `xvel` and `width`.
    void findLimits();

    static void describe(engine::TypeBuilder<SBMoveForever>& type);

private:
    void whenStarted() override { findLimits(); }
    void eachFrame() override;
};

}  // namespace quillon
