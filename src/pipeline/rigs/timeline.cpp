/*
 * Samples each clip of a rig into frames that hold one placement and one drawing per node. For
 * each clip, bakeTimeline makes a NodeMotion for every node, which gathers the rest pose, the
 * clip's base pose, keys and sway, and then asks each for its sample at evenly spaced progress
 * from 0 to 1. Samples are pushed in node order, so a node's index in the rig finds it in any
 * frame.
 */
#include "pipeline/rigs/timeline.hpp"

#include <algorithm>
#include <cmath>

namespace quillon::pipeline {
namespace {

/// Nodes without drawings stay at depth 0, which is where the objects that follow them end up.
float layerOf(const Rig& rig, int node) {
    return node == Rig::none || rig.nodes[node].drawings.empty() ? 0 : static_cast<float>(node);
}

// Offsets are relative to the parent, with Y flipped: a node at (10, 30) under a parent at (4, 10)
// gets X 6 and Y -20. Depth is a difference as well: node 5 under node 2, both with drawings, gets
// 3.
Placement restPlacement(const Rig& rig, int index) {
    const Rig::Node& node = rig.nodes[index];
    const glm::vec2 offset =
        node.parent == Rig::none ? node.at : node.at - rig.nodes[node.parent].at;
    Placement joint;
    joint.values[Placement::X] = offset.x;
    joint.values[Placement::Y] = -offset.y;
    joint.values[Placement::Z] = layerOf(rig, index) - layerOf(rig, node.parent);
    return joint.combinedWith(node.rest);
}

std::vector<PoseTrack::Key> placementKeys(const Rig::Clip& clip, int node) {
    std::vector<PoseTrack::Key> keys;
    for (const auto& [progress, pose] : clip.keys) {
        // A pose that changes just the drawing adds no placement key, so the movement runs on
        // through it.
        if (const auto found = pose.find(node); found != pose.end() && found->second.placement) {
            keys.push_back(
                {progress, *found->second.placement, found->second.ease.value_or(Ease::Smooth)});
        }
    }
    return keys;
}

/// How one node moves in one clip.
class NodeMotion {
public:
    NodeMotion(const Rig& rig, const Rig::Clip& clip, int index)
        : node_(rig.nodes[index]),
          clip_(clip),
          base_(restPlacement(rig, index)),
          track_(placementKeys(clip, index), clip.isCyclic()) {
        // Progress starts at 0, so an entry at -1 holds until the first key. The clip's base
        // drawing, if given, replaces the rest drawing under the same -1.
        showFrom(-1, node_.restDrawing);
        if (const auto base = clip.base.find(index); base != clip.base.end()) {
            base_ = base_.combinedWith(base->second.placement.value_or(Placement{}));
            showFrom(-1, base->second.drawing);
        }
        for (const auto& [progress, pose] : clip.keys) {
            if (const auto found = pose.find(index); found != pose.end()) {
                showFrom(progress, found->second.drawing);
            }
        }
        if (const auto sway = clip.sways.find(index); sway != clip.sways.end()) {
            sway_ = sway->second;
        }
    }

    Timeline::Sample at(float progress) const {
        const Placement placement =
            base_.combinedWith(track_.at(lagged(progress))).combinedWith(sway_.at(progress));
        // Finds the last entry at or before progress: with entries at -1 and 0.5, 0.3 takes the
        // first and 0.5 the second. Lag delays the keyed placement, but neither drawings nor sway.
        return {placement,
                node_.hidden ? Rig::none : std::prev(drawings_.upper_bound(progress))->second};
    }

private:
    void showFrom(float progress, const std::optional<std::string>& drawing) {
        // No value leaves the earlier drawing showing, while an empty name hides the node from
        // here on.
        if (drawing) {
            const auto found = std::ranges::find(node_.drawings, *drawing);
            drawings_[progress] =
                drawing->empty() ? Rig::none : static_cast<int>(found - node_.drawings.begin());
        }
    }

    /// A late node wraps round in a loop; elsewhere it hurries, so as to end on its last key.
    float lagged(float progress) const {
        // Lag becomes a share of the clip. At 0.25, progress 0.1 reads 0.85 in a loop; elsewhere
        // 0.625 reads 0.5 and 1 still reads 1. The cap keeps the divisor below from reaching 0.
        const float lag = std::min(node_.lag / clip_.seconds, 0.5f);
        if (clip_.isCyclic()) {
            return progress < lag ? progress - lag + 1 : progress - lag;
        }
        return std::max(0.0f, (progress - lag) / (1 - lag));
    }

    const Rig::Node& node_;
    const Rig::Clip& clip_;
    Placement base_;
    PoseTrack track_;
    Sway sway_;
    std::map<float, int> drawings_;
};

}  // namespace

Timeline bakeTimeline(const Rig& rig) {
    Timeline timeline;
    for (const Rig::Clip& clip : rig.clips) {
        std::vector<NodeMotion> motions;
        for (int node = 0; node < std::ssize(rig.nodes); ++node) {
            motions.emplace_back(rig, clip, node);
        }
        const int steps =
            std::max(1, static_cast<int>(std::lround(clip.seconds * cutoutFrameRate)));
        // A loop leaves progress 1 out of its span, as that is where it starts again. With 30
        // steps it spans 30 frames and its spare one has progress 1; any other clip spans 31 and
        // its spare one repeats progress 1.
        const int frameCount = clip.isCyclic() ? steps : steps + 1;
        const int first = static_cast<int>(timeline.frames.size());
        timeline.clips.push_back({first, first + frameCount - 1});
        for (int frame = 0; frame <= frameCount; ++frame) {
            const float progress = static_cast<float>(std::min(frame, steps)) / steps;
            std::vector<Timeline::Sample>& samples = timeline.frames.emplace_back();
            for (const NodeMotion& motion : motions) {
                samples.push_back(motion.at(progress));
            }
        }
    }
    return timeline;
}

}  // namespace quillon::pipeline
