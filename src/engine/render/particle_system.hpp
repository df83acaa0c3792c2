#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

/// A number that is drawn afresh for each particle. Authored as one number, or as [min, max].
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;

    RandomRange(float constant = 0.0f) : min(constant), max(constant) {}
    RandomRange(float low, float high) : min(low), max(high) {}

    /// The one value of a constant; else the middle.
    float constant() const { return (min + max) / 2.0f; }

    void readFrom(const Node& node, Reader& reader);
};

/// One live particle, in the space that its system simulates in.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float size = 1.0f;      ///< The longer side of its picture.
    float rotation = 0.0f;  ///< Degrees, counter-clockwise.
    float spin = 0.0f;      ///< Degrees a second.
    Color startColor = Color::white();
    int picture = 0;  ///< Index into the system's sprites.
};

/// Throws and draws small flat pictures. It runs whether or not it is seen, and is emptied when it
/// is switched off. Without a material, white is the neutral colour.
class ParticleSystem : public Renderer {
public:
    enum class Space { World, Local, Custom };
    /// Whether a call also goes to the systems on the objects below.
    enum class Children { Included, Excluded };

    struct Burst {
        float time = 0.0f;
        int count = 0;

        static void describe(TypeBuilder<Burst>& type);
    };

    bool playOnEnable = true;
    bool loop = false;
    bool prewarm = false;  ///< A loop starts as if it had run once.
    float duration = 1.0f;
    float startDelay = 0.0f;
    bool unscaledTime = false;
    Space space = Space::World;
    Ref<Transform> customSpace;
    int maxParticles = 500;

    bool emissionEnabled = true;
    float rate = 0.0f;              ///< Particles a second.
    float rateOverDistance = 0.0f;  ///< Particles for each unit that the object moves.
    std::vector<Burst> bursts;

    // Particles start anywhere in a circle and a box about the object, added together.
    float radius = 0.0f;
    Vec2 box;
    /// When set, they start anywhere on its surface instead.
    Ref<SkinnedMeshRenderer> emitterSurface;
    float direction = 90.0f;  ///< Degrees counter-clockwise from the object's +x.
    float spread = 360.0f;    ///< The whole angle of the fan about `direction`.

    RandomRange startLifetime = 1.0f;  ///< With 0 or less a particle is never born.
    RandomRange startSpeed = 1.0f;
    RandomRange startSize = 0.2f;
    RandomRange startRotation;
    RandomRange spin;
    Color startColor = Color::white();
    /// When there are any, one of them at random multiplies `startColor`.
    std::vector<Color> tints;

    float gravity = 0.0f;  ///< Units a second squared, downward.
    float drag = 0.0f;     ///< The share of speed lost each second, roughly.
    float sway = 0.0f;     ///< How far a particle swings from side to side.
    Curve sizeOverLife;    ///< A factor over 0..1; none is 1.
    Gradient colorOverLife;

    /// One at random for each particle, all of one texture. Without any, the material's whole
    /// texture serves, or else a soft dot.
    std::vector<Ref<Sprite>> sprites;
    /// Turns each picture's +x along its flight.
    bool alignToVelocity = false;

    /// Goes on after a pause; otherwise starts emitting from the beginning unless it is emitting.
    void play(Children children = Children::Included);
    /// Ends the emission. It stays playing until its last particle has died.
    void stop(Children children = Children::Included);
    void pause(Children children = Children::Included);
    void clear(Children children = Children::Included);
    /// Runs it on by hand, from an empty start if `restart` is set, and leaves it paused.
    void simulate(float seconds, Children children = Children::Included, bool restart = true);

    void emit(int count);
    /// Position and velocity are in the object's space.
    void emitParticle(Particle particle);

    /// Emitting or with live particles, and not paused.
    bool isPlaying() const { return state_ == State::Playing; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// The live ones, which may be changed.
    std::vector<Particle>& particles() { return particles_; }

    Bounds bounds() const override;
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<ParticleSystem>& type);

private:
    enum class State { Stopped, Playing, Paused };

    void whenEnabled() override;
    void whenDisabled() override;
    void afterFrame() override;
    int afterFrameOrder() const override;

    // For data, which cannot name `Children`.
    void playAll() { play(); }
    void stopAll() { stop(); }

    void forEachSystem(Children children, FunctionRef<void(ParticleSystem&)> work);
    void startEmitting();
    void advanceInSteps(float seconds);
    void advance(float seconds);
    void moveParticles(float seconds);
    int dueParticles(float seconds);
    Particle randomParticle() const;
    void add(const Particle& particle);
    /// Null for the world.
    const Transform* spaceTransform() const;

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    bool warmUpDue_ = false;
    float clock_ = 0.0f;  ///< Within the current run of `duration`; negative during the delay.
    float owed_ = 0.0f;   ///< The fraction of a particle that the rates have built up.
    std::optional<Vec3> lastPosition_;
};

}  // namespace engine
