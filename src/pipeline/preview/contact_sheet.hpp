#pragma once

#include "pipeline/drawings/picture.hpp"
#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

struct PreviewOptions {
    std::vector<std::string> only;    ///< Drawings or clips to show; all of them when empty.
    std::vector<std::string> hidden;  ///< Nodes of a rig to leave out, with all below them.
    float zoom = 1;                   ///< Pixels to the SVG unit.
    int poses = 8;                    ///< For each clip.
    std::string background = "A9DCCB";
};

/// Pictures the job's source for its author: the drawings of a sheet, a texture tiled twice each
/// way, or a row of poses for each clip of a rig.
Picture makeContactSheet(Job& job, const PreviewOptions& options);

}  // namespace quillon::pipeline
