#pragma once

#include <string>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

namespace Spline {

enum class InterpolationMode { Linear, Bezier, Soft };
enum class LoopMode { Open, Looped };

struct PointData {
    Vec3 point;
    Vec3 rightVector;
    Vec3 leftVector;

    static void describe(engine::TypeBuilder<PointData>& type);
};

/// The points of a spline, as an editor keeps them. It does not interpolate.
struct Spline3D {
    std::vector<PointData> points;
    InterpolationMode interpolation = InterpolationMode::Linear;
    LoopMode loopMode = LoopMode::Open;

    Vec3 operator[](int index) const { return points.at(index).point; }
    void set(int index, Vec3 point) { points.at(index) = {point}; }
    Vec3 getPosition(float place) const { return (*this)[engine::truncateToInt(place)]; }

    static void describe(engine::TypeBuilder<Spline3D>& type);
};

}  // namespace Spline

/// Marks an object as a track.
class Track : public engine::Component {};

/// A designer's note on a tracker.
class TrackerInfo : public engine::Component {
public:
    std::string Text;

    engine::Transform& tr() const { return transform(); }
    static void describe(engine::TypeBuilder<TrackerInfo>& type);
};

}  // namespace quillon
