/*
 * Names the fields of spline points, of their list and of a tracker's note for the engine's type
 * builder, and registers two components.
 */
#include "logic/movers/point_list.hpp"

namespace quillon {

void Spline::PointData::describe(engine::TypeBuilder<PointData>& type) {
    type.field("point", &PointData::point)
        .field("rightVector", &PointData::rightVector)
        .field("leftVector", &PointData::leftVector);
}

void Spline::Spline3D::describe(engine::TypeBuilder<Spline3D>& type) {
    type.field("points", &Spline3D::points)
        .field("interpolation", &Spline3D::interpolation)
        .field("loopMode", &Spline3D::loopMode);
}

// Needs no describe of its own, as it adds no fields.
ENGINE_REGISTER(Track);

void TrackerInfo::describe(engine::TypeBuilder<TrackerInfo>& type) {
    type.field("Text", &TrackerInfo::Text);
}
ENGINE_REGISTER(TrackerInfo);

}  // namespace quillon
