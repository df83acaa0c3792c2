#pragma once

#include "level_objects/effects/effect_part.hpp"

namespace quillon {

/// Plays a particle system, and those below it that are not parts of their own.
class NVFEParticleSystem : public NVFEComponent {
public:
    Ref<engine::ParticleSystem> system;  ///< That of its own object, unless authored.
    bool prewarm = false;                ///< Starts as if it had already run for a while.

    /// The main system first.
    const std::vector<Ref<engine::ParticleSystem>>& Children();
    void ensure();
    void initChildren();
    void setSystemsEnabled(bool playing) { playing ? Play() : Stop(); }
    static bool isAlive(const engine::ParticleSystem& particles);
    static bool isParentOrItself(const engine::Transform& tr, const engine::Transform& ancestor);
    std::string ToString() const;

    bool isLoop() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    bool isVisible() override;
    /// The start colour of the main system alone.
    Color color() override;
    void setColor(Color color) override;

    static void describe(engine::TypeBuilder<NVFEParticleSystem>& type);

private:
    std::vector<Ref<engine::ParticleSystem>> children_;
};

/// Also recolours the particles that are already flying.
class NVFEParticleAgressiveColor : public NVFEParticleSystem {
public:
    void setColor(Color color) override;
};

}  // namespace quillon
