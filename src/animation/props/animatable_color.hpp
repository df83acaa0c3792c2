#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A colour for clips to animate, which it passes on every frame while it is enabled.
class NVAnimatableColor : public engine::Component {
public:
    AuthoredEvent<Color> UpdateColor;
    Color color = Color::neutral();

    float Alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }
    /// These pass the colour on once, and switch the component off.
    void setAlphaDirect(float alpha) { setColorDirect(color.withAlpha(alpha)); }
    void setColorDirect(Color value);
    void pushInEditor() const;

    static void describe(engine::TypeBuilder<NVAnimatableColor>& type);

private:
    void afterFrame() override { UpdateColor(color); }
};

/// Runs particle systems on unscaled time, so that they move while the game is paused.
class NVParticleSystemAnimator : public engine::Component {
public:
    std::vector<Ref<engine::ParticleSystem>> particleSystems;

    static void describe(engine::TypeBuilder<NVParticleSystemAnimator>& type);

private:
    void eachFrame() override;
};

}  // namespace quillon
