#pragma once

#include "characters/action.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

/// An action, such as a mount's, that plays an effect where its owner is.
class KXEffectAction : public engine::Component, public Norvak::IActionHandler {
public:
    NVFullEffectPlayInfo effect;
    Ref<engine::Transform> owner;

    bool handleAction() override;

    static void describe(engine::TypeBuilder<KXEffectAction>& type);

private:
    void whenCreated() override { effect.ensure(); }
};

/// The same with a rest after each use, during which another effect plays in its place.
class KXEffectWithCooldown : public engine::Component, public Norvak::IActionHandler {
public:
    Ref<NVFullEffectCash> cash;
    int realEffect = 0;  ///< Negative for none, as is the next.
    int cooldownEffect = -1;
    float cooldown = 2.5f;
    Ref<engine::Transform> owner;

    bool handleAction() override;

    static void describe(engine::TypeBuilder<KXEffectWithCooldown>& type);

private:
    void whenCreated() override;

    float cooldownEnd_ = -1.0f;
};

}  // namespace quillon
