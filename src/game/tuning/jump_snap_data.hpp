#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The directions that one kind of jump may take under joypad control. Angles are in degrees.
struct MushroomJumpDirectionSnapData {
    std::vector<float> snapAngles;
    std::vector<float> angleDivisors;  ///< The borders between neighbouring angles.
    /// With a single snap angle, the angle of a jump while a direction is held.
    float directionEffectOnJumpForOnly90DegreeJump = 45.0f;

    std::vector<Vec2> snapDirections;
    std::vector<float> snapMidTangents;
    Vec2 directionEffectedJump;

    /// Derives the last three fields.
    void loaded();
    Vec2 modifyDirection(Vec2 direction, float horizontalInput) const;

    static void describe(engine::TypeBuilder<MushroomJumpDirectionSnapData>& type);
};

}  // namespace quillon
