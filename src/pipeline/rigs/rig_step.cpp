/*
 * Registers the build step that turns a `.rig` source into an animation file. buildRig reads the
 * rig, bakes its timeline once, and takes both the scene and the clips' frame ranges from that one
 * timeline, so that they agree.
 */
#include "animation/cutout/data/animation_file.hpp"
#include "pipeline/rigs/scene_writer.hpp"

namespace quillon::pipeline {
namespace {

std::vector<CutoutClip> clipsOf(const Rig& rig, const Timeline& timeline) {
    std::vector<CutoutClip> clips(rig.clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Pairs the two lists by position. The order must stay, as groups refer to clips by
        // number.
        clips[i].startFrame = timeline.clips[i].first;
        clips[i].endFrame = timeline.clips[i].last;
        clips[i].speed = 1.0f;
        clips[i].name = rig.clips[i].name;
        clips[i].mode = rig.clips[i].mode;
    }
    return clips;
}

void buildRig(Job& job) {
    const Rig rig = readRig(job);
    const Timeline timeline = bakeTimeline(rig);

    AnimationFile file{.sheet = rig.sheet};
    file.info.refresh(job.source().stem(), writeScene(rig, timeline), nullptr);
    file.info.simple = rig.simple;
    file.info.animations = clipsOf(rig, timeline);
    file.info.stateGroups = rig.groups;
    writeFile(job.output(job.assetPath() + AnimationFile::extension), file.serialize());
}

// Constructing this object hands buildRig over, as nothing here calls it by name.
const StepRegistration step({.suffix = ".rig", .version = 3, .run = buildRig});

}  // namespace
}  // namespace quillon::pipeline
