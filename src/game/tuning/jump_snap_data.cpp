/*
 * Turns a freely aimed jump into one of a few fixed directions. loaded converts the stored angles
 * into unit vectors and the borders between them into slopes, so that modifyDirection can choose
 * with comparisons alone and no trigonometry per jump. It must run before modifyDirection and
 * again after the angles change.
 */
#include "game/tuning/jump_snap_data.hpp"

namespace quillon {
namespace {

constexpr float inputDeadZone = 0.05f;

Vec2 directionAt(float degrees) {
    const float radians = degrees * engine::radiansPerDegree;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void MushroomJumpDirectionSnapData::describe(
    engine::TypeBuilder<MushroomJumpDirectionSnapData>& type) {
    using Self = MushroomJumpDirectionSnapData;
    type.field("snapAngles", &Self::snapAngles)
        .field("angleDivisors", &Self::angleDivisors)
        .field("directionEffectOnJumpForOnly90DegreeJump",
               &Self::directionEffectOnJumpForOnly90DegreeJump);
}

void MushroomJumpDirectionSnapData::loaded() {
    // Clearing first lets loaded run again without doubling the entries.
    snapDirections.clear();
    snapMidTangents.clear();
    for (const float angle : snapAngles) {
        snapDirections.push_back(directionAt(angle));
    }
    // N angles need N - 1 borders, and at throws if fewer are stored. Writing i + 1 on the left
    // keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < snapAngles.size(); ++i) {
        snapMidTangents.push_back(1.0f / std::tan(angleDivisors.at(i) * engine::radiansPerDegree));
    }
    directionEffectedJump = directionAt(directionEffectOnJumpForOnly90DegreeJump);
}

Vec2 MushroomJumpDirectionSnapData::modifyDirection(Vec2 direction, float horizontalInput) const {
    // With one angle the aim is ignored: the jump goes straight up, or leans to the held side. At
    // 45 degrees, holding left gives about (-0.707, 0.707).
    if (snapDirections.size() == 1) {
        if (std::abs(horizontalInput) < inputDeadZone) {
            return {0.0f, 1.0f};
        }
        return {directionEffectedJump.x * engine::sign(horizontalInput), directionEffectedJump.y};
    }
    // Slopes fall as angles rise, so angles and borders must both be stored in ascending order.
    // Take angles 45, 90, 135 with borders 67.5 and 112.5, whose slopes are about 0.414 and
    // -0.414. Aim (1, 1) has slope 1 and picks 45; aim (0, 1) has slope 0 and picks 90; aim (-1,
    // 1) passes both borders and picks 135. The absolute value makes a downward aim count like its
    // upward mirror image.
    const float slope = direction.x / std::abs(direction.y);
    const auto border =
        std::ranges::find_if(snapMidTangents, [slope](float tangent) { return tangent < slope; });
    return snapDirections.at(static_cast<std::size_t>(border - snapMidTangents.begin()));
}

}  // namespace quillon
