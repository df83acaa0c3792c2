#pragma once

#include "pipeline/rigs/rig.hpp"

namespace quillon::pipeline {

/// All the clips of a rig one after another, sampled 60 times a second.
struct Timeline {
    struct Sample {
        Placement placement;  ///< Relative to the parent node.
        int drawing;          ///< Into the node's drawings, or Rig::none.
    };

    struct Span {
        int first;
        int last;
    };

    std::vector<std::vector<Sample>> frames;  ///< By frame, then by node.
    std::vector<Span> clips;
};

/// One spare frame follows each clip, because players blend toward the frame after the last.
Timeline bakeTimeline(const Rig& rig);

}  // namespace quillon::pipeline
