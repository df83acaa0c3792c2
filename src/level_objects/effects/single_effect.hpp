#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A particle system and a clip that play for as long as the component is enabled.
class FullEffect : public engine::Component {
public:
    Ref<engine::ClipPlayer> anim;
    Ref<engine::ParticleSystem> system;
    Ref<engine::Transform> tr;

    void play();
    void stop();

    static void describe(engine::TypeBuilder<FullEffect>& type);

private:
    void whenEnabled() override { play(); }
    void whenDisabled() override { stop(); }
};

/// A list of FullEffect templates by id.
class FullEffectCash : public engine::Component {
public:
    struct EffectInfo {
        Ref<FullEffect> effect;

        static void describe(engine::TypeBuilder<EffectInfo>& type);
    };
    using EffectList = Norvak::ConstantIndexedList<EffectInfo>;

    EffectList effects;

    static void describe(engine::TypeBuilder<FullEffectCash>& type);
};

}  // namespace quillon
