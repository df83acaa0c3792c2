/*
 * Checks that the clips, groups and nodes a loaded template refers to exist in its animation data.
 * checkAnimations() goes through the components under the template's root by kind and hands each
 * to the check that fits. The checks change nothing and return nothing: a fault is logged as an
 * error, and the search goes on. Where a component has no animation data yet, its check passes
 * silently.
 */
#include "animation/controllers/clip_events.hpp"
#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/node_links.hpp"
#include "engine/animation/clip.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

void checkGroups(TBAnimationController& controller, const ContentFile& file) {
    const Ref<ITBAnimation> animation = controller.anim();
    if (!animation || !animation->animData()) {
        return;  // Whoever includes the template supplies it.
    }
    // Counted from 0, so with three groups an index of 3 is reported. std::ssize keeps the
    // comparison signed, as a plain size would turn a negative index into a huge one.
    if (controller.idleAnimIndex >= std::ssize(controller.stateGroups())) {
        engine::log::error("{}: {} has no group {}", file.name, controller.logName(),
                           controller.idleAnimIndex);
    }
    for (const AnimationGroup& group : controller.stateGroups()) {
        for (const GroupState& state : group.states) {
            // Here both ends are checked: the valid clips run from 0 to StateCount() - 1.
            if (state.index < 0 || state.index >= animation->StateCount()) {
                engine::log::error("{}: {} has no clip {}",
                                   file.placeOf(std::to_string(state.index)), controller.logName(),
                                   state.index);
            }
        }
    }
}

void checkEventClips(const TBEventsBase& events, const ContentFile& file) {
    // An animation that is set on the component wins; only without one is the first found among
    // its children used.
    const Ref<ITBAnimation> animation = events.anim
                                            ? events.anim.as<ITBAnimation>()
                                            : events.componentInChildren<ITBAnimation>(true);
    if (!animation || !animation->animData()) {
        return;
    }
    for (const TBEventsBase::EventInfo& info : events.infos) {
        const std::string& name = info.id.name;
        // An event without a clip name refers to nothing, so it is no fault. Other names must
        // match a clip exactly.
        if (!name.empty() &&
            std::ranges::count(animation->animInfo()->animations, name, &CutoutClip::name) == 0) {
            engine::log::error("{}: there is no clip \"{}\"", file.placeOf(name), name);
        }
    }
}

void checkNode(const Ref<TBAnimation>& animation, const std::string& name,
               const ContentFile& file) {
    // The animation may be null or without data, and both are ruled out before findNode() is
    // asked.
    if (animation && animation->animData() && !animation->findNode(name)) {
        engine::log::error("{}: there is no node \"{}\"", file.placeOf(name), name);
    }
}

}  // namespace

void checkAnimations(const ContentFile& file) {
    // The content also holds assets that are not templates, such as shaders and catalogues; those
    // have no components to check.
    const Ref<engine::SceneObject> root = file.loaded.as<engine::SceneObject>();
    if (!root) {
        return;
    }
    // These components know their own clips and check them themselves. The loops below cover what
    // is judged from outside.
    for (const auto& user : root->componentsInChildren<engine::ClipUser>(true)) {
        user->checkClips();
    }
    for (const auto& controller : root->componentsInChildren<TBAnimationController>(true)) {
        checkGroups(*controller, file);
    }
    for (const auto& events : root->componentsInChildren<TBEventsBase>(true)) {
        checkEventClips(*events, file);
    }
    for (const auto& follower : root->componentsInChildren<TBBaseNodeFollower>(true)) {
        checkNode(follower->anim, follower->nodeName, file);
    }
    for (const auto& child : root->componentsInChildren<TBNodeChild>(true)) {
        // A child keeps its animation and node name within its parent link, where a follower has
        // them directly, but both obey the same rule.
        checkNode(child->parent.anim, child->parent.node.name, file);
    }
}

}  // namespace quillon::pipeline
