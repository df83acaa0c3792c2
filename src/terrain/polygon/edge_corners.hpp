#pragma once

#include "terrain/polygon/skeleton.hpp"

namespace quillon::TM2LayerHelper {

/// Gives every convex corner its picture and every concave one its two fillers, and sets the
/// offsets at which the ordinary pictures of their lines take over.
void addCornerPictures(MeshSkeleton& skeleton, const TM2Layer& layer);

}  // namespace quillon::TM2LayerHelper
