/*
 * Draws the live particles as flat quads facing along z, and works out the box that holds them.
 * Both jobs read particles in the space they are simulated in and take them to the world through
 * `spaceTransform()`. Size follows the object's vertical scale and sway runs along the world's x,
 * so a change to either in `draw` concerns the padding in `bounds` too. Neither changes a
 * particle.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {
namespace {

constexpr float swayRadiansPerSecond = 2.2f;
/// Makes particles whose lifetimes differ a little sway quite out of step.
constexpr float swayPhasePerLifetime = 37.0f;

/// A white disc with a soft edge.
struct SoftDot {
    Ref<Texture> texture;

    SoftDot() {
        constexpr int side = 32;
        constexpr float edgeWidth = 0.35f;
        Image image(side, side);
        std::ranges::fill(image.bytes, 255);
        for (int row = 0; row < side; ++row) {
            for (int x = 0; x < side; ++x) {
                // 0 at the centre of the disc and 1 at its rim. Alpha is full up to 0.65 and falls
                // to 0 at 1; the corners lie beyond and stay clear.
                const float distance = glm::length((Vec2(x, row) + 0.5f) / (side / 2.0f) - 1.0f);
                const float alpha = glm::smoothstep(0.0f, edgeWidth, 1.0f - distance);
                image.pixel(x, row)[3] = static_cast<std::uint8_t>(alpha * 255.0f);
            }
        }
        texture = createAsset<Texture>(std::move(image));
        texture->mipmaps = true;
    }
};

Mat4 flatPlacement(Vec3 position, float radians, float scale) {
    const float cosine = std::cos(radians) * scale;
    const float sine = std::sin(radians) * scale;
    return {cosine, sine, 0, 0, -sine,      cosine,     0,          0,
            0,      0,    1, 0, position.x, position.y, position.z, 1};
}

}  // namespace

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) {
        return {transform().position(), {}};
    }
    Vec3 low(infinity);
    Vec3 high(-infinity);
    float largest = 0.0f;
    for (const Particle& particle : particles_) {
        // Spelt out: this runs for every particle of every system culled.
        if (std::isfinite(particle.position.x) && std::isfinite(particle.position.y) &&
            std::isfinite(particle.position.z)) {
            low = glm::min(low, particle.position);
            high = glm::max(high, particle.position);
        }
        largest = std::max(largest, particle.size);
    }
    // With no finite position `low` is still above `high`, and the box starts out empty.
    Bounds box = low.x <= high.x ? Bounds::fromCorners(low, high) : Bounds();
    if (const Transform* frame = spaceTransform()) {
        box = box.transformed(frame->localToWorld());
    }
    // Size 0.2 at scale 1 without sway adds 0.4 to the width and height, 0.2 on each side.
    box.size += toVec3(Vec2(2.0f * (largest * std::abs(transform().worldScale().y) + sway)));
    return box;
}

void ParticleSystem::draw(DrawList& list) const {
    const Material& material = materialOr(shaders::plain);
    Texture* const fallback =
        material.mainTexture ? material.mainTexture : shared<SoftDot>().texture;
    const Transform* frame = spaceTransform();
    const float scale = std::abs(transform().worldScale().y);

    for (const Particle& particle : particles_) {
        const float age = particle.startLifetime - particle.remainingLifetime;
        const float life = clamp01(age / particle.startLifetime);
        Vec3 position = frame ? frame->transformPoint(particle.position) : particle.position;
        const float phase = particle.startLifetime * swayPhasePerLifetime;
        // Taking sin(phase) away makes the offset 0 at age 0, so a particle starts where it was
        // emitted.
        position.x += sway * (std::sin(phase + age * swayRadiansPerSecond) - std::sin(phase));
        float angle = particle.rotation * radiansPerDegree;
        if (alignToVelocity) {
            const Vec3 flight =
                frame ? frame->transformVector(particle.velocity) : particle.velocity;
            angle += std::atan2(flight.y, flight.x);
        }

        // Fails for an empty `sprites` too, where the index is 0, and for a list shortened since
        // the particle was born.
        const bool pictured = particle.picture >= 0 && particle.picture < std::ssize(sprites);
        const Sprite* sprite = pictured ? sprites[particle.picture].get() : nullptr;
        const Rect area = sprite ? sprite->localRect() : Rect{-0.5f, -0.5f, 1.0f, 1.0f};
        const float growth = sizeOverLife.keys.empty() ? 1.0f : sizeOverLife.evaluate(life);
        // The longer side comes out as the size: a 2 by 1 sprite at size 0.2 is scaled by 0.1, to
        // 0.2 by 0.1.
        const float size = particle.size * growth * scale / std::max(area.width, area.height);
        list.addQuad({&material, sprite ? sprite->texture.get() : fallback, &values},
                     flatPlacement(position, angle, size), area,
                     sprite ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f},
                     particle.startColor * colorOverLife.evaluate(life));
    }
}

}  // namespace engine
