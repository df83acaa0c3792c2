#pragma once

#include <glm/vec2.hpp>

#include <map>

#include "animation/cutout/clip.hpp"
#include "animation/cutout/data/animation_group.hpp"
#include "pipeline/drawings/drawing_file.hpp"
#include "pipeline/rigs/pose.hpp"
#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

/// A figure's node tree, clips and animation groups, as its `.rig` file describes them.
struct Rig {
    static constexpr int none = -1;

    /// What a key says about each node that it names, by node number.
    using Pose = std::map<int, NodePose>;

    struct Node {
        std::string name;
        int parent = none;
        glm::vec2 at{0};  ///< In the assembled figure: SVG units, y down.
        Placement rest;
        float lag = 0;  ///< Seconds.
        bool hidden = false;
        std::string restDrawing;
        std::vector<std::string> drawings;
    };

    struct Clip {
        std::string name;
        float seconds = 1;
        ClipMode mode = ClipMode::Once;
        Pose base;
        std::map<float, Pose> keys;
        std::map<int, Sway> sways;

        /// It wraps from its end to its start.
        bool isCyclic() const;
    };

    std::string sheet;
    bool simple = false;
    std::vector<Node> nodes;  ///< Back to front.
    std::vector<Clip> clips;
    std::vector<AnimationGroup> groups;
};

/// Reads the job's source, with the rigs that it extends and the drawings of its sheet.
Rig readRig(Job& job);

DrawingFile readSheetOf(const Rig& rig, Job& job);

}  // namespace quillon::pipeline
