/*
 * Runs the life of particles: counts how many are due, throws them, moves them and drops the dead.
 * The public calls mostly set `emitting_` and `state_`, and `afterFrame` then advances a playing
 * system in short steps, each of which moves the old particles before it emits new ones. Emission
 * and life are separate: a system that has ceased to emit stays playing until its last particle is
 * gone. New particles are made in the object's space, taken to the world, and put by `add` into
 * the space that `spaceTransform` names.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <limits>

#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {

constexpr float longestStep = 0.05f;
// Keeps the loop in `dueParticles` finite: a duration of 0 would take nothing off the clock at
// each turn.
constexpr float shortestDuration = 0.01f;

float pick(const RandomRange& range) {
    return range.min == range.max ? range.min : random::range(range.min, range.max);
}

int randomIndex(std::size_t count) {
    return count > 1 ? random::range(0, static_cast<int>(count)) : 0;
}

/// A point of a random triangle.
Vec3 randomPointOn(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    // Three indices make a triangle. Each triangle is as likely as another whatever its area, so
    // finely divided parts get more particles.
    const int first = 3 * randomIndex(triangles.size() / 3);
    const Vec3 onEdge =
        lerp(vertices.at(triangles[first]), vertices.at(triangles[first + 1]), random::value());
    // The root spreads the points evenly; without it they would crowd at the third corner. A draw
    // of 0.25 goes half way from that corner, and a quarter of the area lies on its side of that
    // line.
    return lerp(vertices.at(triangles[first + 2]), onEdge, std::sqrt(random::value()));
}

}  // namespace

void RandomRange::readFrom(const Node& node, Reader& reader) {
    const Vec2 ends = node.isList() ? reader.read<Vec2>(node) : Vec2(reader.read<float>(node));
    *this = {ends.x, ends.y};
}

void ParticleSystem::forEachSystem(Children children, FunctionRef<void(ParticleSystem&)> work) {
    work(*this);
    if (children == Children::Included) {
        object().forEachInChildren<ParticleSystem>([&](ParticleSystem& system) {
            if (&system != this) {
                work(system);
            }
        });
    }
}

void ParticleSystem::play(Children children) {
    forEachSystem(children, [](ParticleSystem& system) {
        // A paused system that still has particles just goes on, even if its emission had ended.
        // One that was stopped while particles live emits anew, and the old ones stay.
        if (!system.emitting_ && (system.state_ != State::Paused || system.particles_.empty())) {
            system.startEmitting();
            system.warmUpDue_ = system.prewarm && system.loop;
        }
        system.state_ = State::Playing;
    });
}

void ParticleSystem::stop(Children children) {
    forEachSystem(children, [](ParticleSystem& system) {
        system.emitting_ = false;
        // A paused system is set running too, so that its particles can die out.
        system.state_ = system.particles_.empty() ? State::Stopped : State::Playing;
    });
}

void ParticleSystem::pause(Children children) {
    forEachSystem(children, [](ParticleSystem& system) {
        if (system.state_ == State::Playing) {
            system.state_ = State::Paused;
        }
    });
}

void ParticleSystem::clear(Children children) {
    forEachSystem(children, [](ParticleSystem& system) {
        system.particles_.clear();
        // While emitting, it keeps its state and its clock, and goes on throwing.
        if (!system.emitting_) {
            system.state_ = State::Stopped;
        }
    });
}

void ParticleSystem::simulate(float seconds, Children children, bool restart) {
    forEachSystem(children, [=](ParticleSystem& system) {
        if (restart) {
            system.particles_.clear();
            system.startEmitting();
        }
        system.advanceInSteps(seconds);
        system.state_ = State::Paused;
    });
}

void ParticleSystem::startEmitting() {
    emitting_ = true;
    clock_ = -startDelay;
    owed_ = 0.0f;
    // Else the way moved since the last run would count towards `rateOverDistance`.
    lastPosition_.reset();
}

void ParticleSystem::whenEnabled() {
    Renderer::whenEnabled();
    if (playOnEnable) {
        play(Children::Excluded);
    }
}

void ParticleSystem::whenDisabled() {
    // Has to come before `clear`, which leaves the state alone while the system emits.
    emitting_ = false;
    clear(Children::Excluded);
    Renderer::whenDisabled();
}

// Nothing is emitted before the end of a frame, because effects are started and then placed.
void ParticleSystem::afterFrame() {
    if (state_ != State::Playing) {
        return;
    }
    if (std::exchange(warmUpDue_, false)) {
        advanceInSteps(duration);
    }
    advanceInSteps(unscaledTime ? time::unscaledDelta() : time::delta());
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
    }
}

int ParticleSystem::afterFrameOrder() const {
    return std::numeric_limits<int>::max();
}

void ParticleSystem::advanceInSteps(float seconds) {
    // A frame of 0.18 s makes 4 steps of 0.045 s, so that particles born in one long frame differ
    // in age instead of leaving in a clump. With no time there is no step.
    const int steps = ceilToInt(seconds / longestStep);
    for (int step = 0; step < steps; ++step) {
        advance(seconds / static_cast<float>(steps));
    }
}

void ParticleSystem::advance(float seconds) {
    // Comes first, so that new particles are not moved in the step of their birth.
    moveParticles(seconds);
    if (emitting_) {
        // Counted even with `emissionEnabled` off: the clock runs on, and what fell due is dropped
        // instead of bursting out later.
        const int due = dueParticles(seconds);
        if (emissionEnabled) {
            emit(due);
        }
    }
}

void ParticleSystem::moveParticles(float seconds) {
    // For a drag of 0 or more this cannot turn negative, as 1 - drag * seconds could, which would
    // reverse the flight. A drag of 2 over 0.05 s keeps about 0.91.
    const float kept = 1.0f / (1.0f + drag * seconds);
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= seconds;
        // Down in the space of simulation, so in local space it turns with the object.
        particle.velocity.y -= gravity * seconds;
        particle.velocity *= kept;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
}

int ParticleSystem::dueParticles(float seconds) {
    const float length = std::max(duration, shortestDuration);
    const Vec3 position = transform().position();
    owed_ += rateOverDistance * glm::distance(position, lastPosition_.value_or(position));
    lastPosition_ = position;

    float from = clock_;
    clock_ += seconds;
    // One turn for each run of `duration` that the step touches. At rate 10, a loop of 1 s going
    // from 0.98 to 1.03 owes 0.2 for the old run and 0.3 for the new one, whose clock then stands
    // at 0.03.
    while (true) {
        const float until = std::min(clock_, length);
        owed_ += rate * std::max(until - std::max(from, 0.0f), 0.0f);
        for (const Burst& burst : bursts) {
            // Start included, end left out: a burst on the border of two steps fires once, and one
            // at or past the duration does not fire.
            owed_ += burst.time >= from && burst.time < until ? static_cast<float>(burst.count) : 0;
        }
        if (clock_ < length || !loop) {
            break;
        }
        clock_ -= length;
        from = 0.0f;
    }
    emitting_ = clock_ < length;

    // Whole particles leave and the rest waits: 2.7 gives 2 and keeps 0.7.
    const float due = std::floor(owed_);
    owed_ -= due;
    return truncateToInt(due);
}

Particle ParticleSystem::randomParticle() const {
    Particle particle;
    // Radius 1 with a box 4 wide and 0 high gives a strip from -3 to 3 with round ends.
    Vec2 start = radius > 0.0f ? random::insideUnitCircle() * radius : Vec2();
    start.x += pick({-box.x / 2.0f, box.x / 2.0f});
    start.y += pick({-box.y / 2.0f, box.y / 2.0f});
    particle.position = toVec3(start);
    const float heading = direction + pick({-spread / 2.0f, spread / 2.0f});
    particle.velocity = toVec3(rotated(Vec2(pick(startSpeed), 0.0f), heading));
    particle.startLifetime = particle.remainingLifetime = pick(startLifetime);
    particle.size = pick(startSize);
    particle.rotation = pick(startRotation);
    particle.spin = pick(spin);
    particle.startColor =
        tints.empty() ? startColor : startColor * tints[randomIndex(tints.size())];
    particle.picture = randomIndex(sprites.size());
    return particle;
}

void ParticleSystem::emit(int count) {
    count = std::min(count, maxParticles - particleCount());
    const bool onSurface = count > 0 && emitterSurface && emitterSurface->mesh &&
                           emitterSurface->mesh->triangles.size() >= 3;
    // Skinned once for all the particles of this call. Its points are taken as world positions and
    // so skip the object's transform.
    const std::vector<Vec3> surface =
        onSurface ? emitterSurface->skinnedVertices() : std::vector<Vec3>();
    for (int i = 0; i < count; ++i) {
        Particle particle = randomParticle();
        particle.position = onSurface ? randomPointOn(surface, emitterSurface->mesh->triangles)
                                      : transform().transformPoint(particle.position);
        particle.velocity = transform().transformVector(particle.velocity);
        add(particle);
    }
}

void ParticleSystem::emitParticle(Particle particle) {
    particle.position = transform().transformPoint(particle.position);
    particle.velocity = transform().transformVector(particle.velocity);
    add(particle);
}

void ParticleSystem::add(const Particle& inWorld) {
    if (!(inWorld.remainingLifetime > 0.0f) || particleCount() >= maxParticles) {
        return;
    }
    Particle& particle = particles_.emplace_back(inWorld);
    if (const Transform* frame = spaceTransform()) {
        particle.position = frame->inverseTransformPoint(particle.position);
        particle.velocity = frame->inverseTransformVector(particle.velocity);
    }
    // Lets `afterFrame` move the particle. A paused system stays paused.
    if (state_ == State::Stopped) {
        state_ = State::Playing;
    }
}

const Transform* ParticleSystem::spaceTransform() const {
    if (space == Space::Local) {
        return &transform();
    }
    // A custom space with no transform set falls back to the world.
    return space == Space::Custom ? customSpace.get() : nullptr;
}

void ParticleSystem::Burst::describe(TypeBuilder<Burst>& type) {
    type.field("time", &Burst::time).field("count", &Burst::count);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& type) {
    type.base<Renderer>()
        .field("playOnEnable", &ParticleSystem::playOnEnable)
        .field("loop", &ParticleSystem::loop)
        .field("prewarm", &ParticleSystem::prewarm)
        .field("duration", &ParticleSystem::duration)
        .field("startDelay", &ParticleSystem::startDelay)
        .field("unscaledTime", &ParticleSystem::unscaledTime)
        .field("space", &ParticleSystem::space)
        .field("customSpace", &ParticleSystem::customSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("rate", &ParticleSystem::rate)
        .field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .field("bursts", &ParticleSystem::bursts)
        .field("radius", &ParticleSystem::radius)
        .field("box", &ParticleSystem::box)
        .field("emitterSurface", &ParticleSystem::emitterSurface)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("spin", &ParticleSystem::spin)
        .field("startColor", &ParticleSystem::startColor)
        .field("tints", &ParticleSystem::tints)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("sway", &ParticleSystem::sway)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("colorOverLife", &ParticleSystem::colorOverLife)
        .field("sprites", &ParticleSystem::sprites)
        .field("alignToVelocity", &ParticleSystem::alignToVelocity)
        .method("play", &ParticleSystem::playAll)
        .method("stop", &ParticleSystem::stopAll)
        .method("emit", &ParticleSystem::emit);
}
ENGINE_REGISTER(ParticleSystem);

}  // namespace engine
