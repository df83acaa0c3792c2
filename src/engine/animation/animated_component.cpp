#include "engine/animation/animated_component.hpp"

#include "engine/runtime/runtime.hpp"

namespace engine {

/// Advances the running animated components, in the order in which they were enabled.
class AnimationPass {
public:
    AnimationPass() {
        onPhase(Phase::Animate, [this] { run(); });
    }

    void add(AnimatedComponent& component) {
        if (!std::exchange(component.listed_, true)) {
            components_.emplace_back(component);
        }
    }

private:
    void run() {
        // By index, as a clip may switch more of them on.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            AnimatedComponent* component = components_[i];
            if (component && component->isRunning()) {
                guarded(component, [component] { component->animate(); });
            }
        }
        std::erase_if(components_, [](const Ref<AnimatedComponent>& component) {
            return !component || !(component->listed_ = component->isRunning());
        });
    }

    std::vector<Ref<AnimatedComponent>> components_;
};
ENGINE_START_WITH_RUNTIME(AnimationPass);

void AnimatedComponent::whenEnabled() {
    shared<AnimationPass>().add(*this);
}

}  // namespace engine
