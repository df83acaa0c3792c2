/*
 * Drives a group of particle systems as one effect part. The group is collected on first use and
 * cached with the main system in front, and playback, loop and visibility queries then go over the
 * whole list. Colour is read from and written to the front entry, and a derived part extends the
 * write to live particles.
 */
#include "level_objects/effects/parts/particle_part.hpp"

#include "engine/render/particle_system.hpp"

namespace quillon {
namespace {

// Each system in the list is addressed by itself. Including children would also reach nested
// systems that were left out because they belong to another part.
constexpr auto alone = engine::ParticleSystem::Children::Excluded;

}  // namespace

void NVFEParticleSystem::describe(engine::TypeBuilder<NVFEParticleSystem>& type) {
    type.field("system", &NVFEParticleSystem::system)
        .field("prewarm", &NVFEParticleSystem::prewarm)
        .method("Play", &NVFEParticleSystem::Play)
        .method("Stop", &NVFEParticleSystem::Stop)
        .method("setSystemsEnabled", &NVFEParticleSystem::setSystemsEnabled);
}
ENGINE_REGISTER(NVFEParticleSystem);
ENGINE_REGISTER(NVFEParticleAgressiveColor);

const std::vector<Ref<engine::ParticleSystem>>& NVFEParticleSystem::Children() {
    ensure();
    return children_;
}

// An empty list means not collected yet. Once filled it is kept, so systems added below later are
// picked up only by calling initChildren() again.
void NVFEParticleSystem::ensure() {
    if (children_.empty()) {
        initChildren();
    }
}

void NVFEParticleSystem::initChildren() {
    if (!system) {
        system = component<engine::ParticleSystem>();
    }
    // Must stay first: color() and setColor() use front() as the main system.
    children_ = {system};
    for (const auto& below : componentsInChildren<engine::ParticleSystem>(true)) {
        // The search can return the main system again, which would list it twice. A system with an
        // NVFEComponent on its object is left to that component.
        if (below != system && !below->component<NVFEComponent>()) {
            children_.push_back(below);
        }
    }
}

bool NVFEParticleSystem::isAlive(const engine::ParticleSystem& particles) {
    return particles.isPlaying();
}

bool NVFEParticleSystem::isParentOrItself(const engine::Transform& tr,
                                          const engine::Transform& ancestor) {
    return tr.isUnder(ancestor);
}

// Being const, this cannot collect the list, so before first use it reports the main system alone.
// A line looks like "sparks:true".
std::string NVFEParticleSystem::ToString() const {
    std::string text;
    for (const auto& child : children_.empty() ? std::vector{system} : children_) {
        text += fmt::format("{}:{}\n", child->name(), isAlive(*child));
    }
    return text;
}

// One looping system is enough to make the whole part loop.
bool NVFEParticleSystem::isLoop() {
    return std::ranges::any_of(Children(), [](const auto& child) { return child->loop; });
}

void NVFEParticleSystem::Play() {
    for (const Ref<engine::ParticleSystem>& child : Children()) {
        child->emissionEnabled = true;
        // With prewarm, a system whose duration is 2 is simulated 2 seconds ahead before it plays;
        // otherwise it is simulated by zero.
        child->simulate(prewarm ? child->duration : 0.0f, alone);
        child->play(alone);
    }
}

void NVFEParticleSystem::Stop() {
    for (const Ref<engine::ParticleSystem>& child : Children()) {
        if (child) {
            child->emissionEnabled = false;
            child->stop(alone);
        }
    }
}

void NVFEParticleSystem::Pause() {
    for (const Ref<engine::ParticleSystem>& child : Children()) {
        child->pause(alone);
    }
}

// The part lasts until its last system has stopped playing.
bool NVFEParticleSystem::isVisible() {
    return std::ranges::any_of(Children(), [](const auto& child) { return isAlive(*child); });
}

Color NVFEParticleSystem::color() {
    return Children().front()->startColor;
}

void NVFEParticleSystem::setColor(Color color) {
    Children().front()->startColor = color;
}

void NVFEParticleAgressiveColor::setColor(Color color) {
    NVFEParticleSystem::setColor(color);
    for (const Ref<engine::ParticleSystem>& child : Children()) {
        for (engine::Particle& particle : child->particles()) {
            // A live particle carries its own start colour, so changing the system's colour would
            // affect only later ones. This loop covers the whole list, though the base call sets
            // just the main system.
            particle.startColor = engine::Color32(color);
        }
    }
}

}  // namespace quillon
