#include "animation/props/animatable_color.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {

void NVAnimatableColor::setColorDirect(Color value) {
    color = value;
    setEnabled(false);
    UpdateColor(color);
}

void NVAnimatableColor::pushInEditor() const {
    if (!engine::isPlaying()) {
        UpdateColor(color);
    }
}

void NVAnimatableColor::describe(engine::TypeBuilder<NVAnimatableColor>& type) {
    type.field("UpdateColor", &NVAnimatableColor::UpdateColor)
        .field("color", &NVAnimatableColor::color)
        .method("setAlpha", &NVAnimatableColor::setAlpha)
        .method("setAlphaDirect", &NVAnimatableColor::setAlphaDirect)
        .method("setColorDirect", &NVAnimatableColor::setColorDirect);
}
ENGINE_REGISTER(NVAnimatableColor);

void NVParticleSystemAnimator::eachFrame() {
    for (const Ref<engine::ParticleSystem>& system : particleSystems) {
        system->simulate(engine::time::unscaledDelta(), engine::ParticleSystem::Children::Included,
                         false);
    }
}

void NVParticleSystemAnimator::describe(engine::TypeBuilder<NVParticleSystemAnimator>& type) {
    type.field("particleSystems", &NVParticleSystemAnimator::particleSystems);
}
ENGINE_REGISTER(NVParticleSystemAnimator);

}  // namespace quillon
