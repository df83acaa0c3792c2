#pragma once

#include "terrain/polygon/skeleton.hpp"

namespace quillon::TM2LayerHelper {

/// The edge mesh and the fill mesh; neither without a style or with fewer than two points.
LayerMeshes generateMeshes(TM2Layer& layer, MeshSkeleton& skeleton);

/// The lines from one corner round to another; all of them when the two are the same.
std::vector<Line*> fetchLinesBetween(MeshSkeleton& skeleton, const Corner& c1, const Corner& c2);

/// Fills the lines from `c1` to `c2` exactly, with pictures of the first line's side. Answers
/// false, and lays nothing, when there is no room.
bool addFramesToLines(MeshSkeleton& skeleton, const Corner& c1, const Corner& c2,
                      const TM2Layer& layer);

}  // namespace quillon::TM2LayerHelper
