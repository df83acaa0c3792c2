/*
 * Answers geometric questions about one outline edge and lays single pictures along it. The links
 * to the next edge and the direction must be set before addFrame, which reads both.
 */
#include "terrain/polygon/line_property.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "terrain/polygon/edge_pictures.hpp"

namespace quillon {

const TM2Layer::Point& TM2LineProperty::prevPoint() const {
    // The outline is closed, so index 0 wraps round: with 5 points it yields point 4.
    return layer->points.at((index == 0 ? layer->points.size() : index) - 1);
}

void TM2LineProperty::initDirection() {
    direction = engine::normalized(Vec2(nextPoint().pos - point().pos));
}

int TM2LineProperty::CompareTo(const TM2LineProperty& other) const {
    // Truncation makes heights less than 0.001 apart compare as equal; 2.0 against 1.5 gives 500.
    return engine::truncateToInt((y() - other.y()) * 1000.0f);
}

void TM2LineProperty::addFrame(TM2LayerHelper::DynamicMesh& mesh, const Frame& picture,
                               float& position) const {
    const auto side = static_cast<tilemapv2generator::Side>(sideIndex);
    const int axis = tilemapv2generator::EnumMethods::IsHorizontal(side) ? 0 : 1;
    const Vec2 size = picture.size() * layer->scl;
    const float length = glm::distance(pos(), Vec2(nextPos()));
    const auto rimAt = [&](float along, float outward) {
        // The outward angle is blended along the edge, so neighbouring pictures share their rim
        // and bend smoothly from one corner's direction to the other's.
        const float angle =
            engine::lerp(startAngle, endAngle, engine::inverseLerp(0.0f, length, along));
        return pos() + direction * along +
               TM2LayerHelper::Angle(angle).direction * outward * size[1 - axis];
    };

    const Norvak::SpriteSheet& sheet = *layer->tilemap->sheet;
    const Vec2 low = sheet.multiplyUv(picture.bottomRight - 1.0f);
    const Vec2 high = sheet.multiplyUv(picture.topLeft + 1.0f);
    // Keeps the old position as the start and advances the caller's: at 3, a picture 2 long spans
    // 3 to 5, and the next begins at 5.
    const float start = std::exchange(position, position + size[axis]);
    mesh.addQuad(
        {rimAt(start, -0.5f), rimAt(start, 0.5f), rimAt(position, 0.5f), rimAt(position, -0.5f)},
        TM2LayerHelper::turnedUvs(high, low, TM2LayerHelper::cornerTurnAmount(side)),
        {0.0f, 0.0f, -1.0f}, layer->color);
}

}  // namespace quillon
