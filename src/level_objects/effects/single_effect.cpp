/*
 * Starts and stops a particle system and an animation clip together, either of which may be
 * absent, and describes the list of such effects. Enabling and disabling the component run the
 * same play and stop as direct calls.
 */
#include "level_objects/effects/single_effect.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/render/particle_system.hpp"

namespace quillon {

void FullEffect::describe(engine::TypeBuilder<FullEffect>& type) {
    type.field("anim", &FullEffect::anim)
        .field("system", &FullEffect::system)
        .field("tr", &FullEffect::tr)
        .method("play", &FullEffect::play)
        .method("stop", &FullEffect::stop);
}
ENGINE_REGISTER(FullEffect);

void FullEffect::play() {
    if (system) {
        system->play();
    }
    if (anim) {
        anim->play();
    }
}

void FullEffect::stop() {
    if (system) {
        system->stop();
        // Stopping ends emission but lets live particles run out; clearing removes them at once.
        system->clear();
    }
    if (anim) {
        anim->stop();
    }
}

void FullEffectCash::EffectInfo::describe(engine::TypeBuilder<EffectInfo>& type) {
    type.field("effect", &EffectInfo::effect);
}

void FullEffectCash::describe(engine::TypeBuilder<FullEffectCash>& type) {
    type.field("effects", &FullEffectCash::effects);
}
ENGINE_REGISTER(FullEffectCash);

}  // namespace quillon
