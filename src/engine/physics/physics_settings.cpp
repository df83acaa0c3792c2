/*
 * Turns the listed pairs of layer masks into one mask per layer, and registers the settings'
 * fields by name.
 */
#include "engine/physics/physics_settings.hpp"

#include "engine/core.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

std::array<LayerMask, layerCount> PhysicsSettings::matrix() const {
    std::array<LayerMask, layerCount> matrix;
    // An empty list means no restriction, but a single entry makes the rest start from nothing.
    matrix.fill(meetings.empty() ? physics::allLayers : 0);
    for (const Meeting& meeting : meetings) {
        for (int layer = 0; layer < layerCount; ++layer) {
            // Both directions are written, so the matrix is symmetric: layers {1} meeting {2, 3}
            // gives layer 1 the bits 2 and 3, and layers 2 and 3 the bit 1.
            matrix[layer].bits |= meeting.layers.contains(layer) ? meeting.meet.bits : 0;
            matrix[layer].bits |= meeting.meet.contains(layer) ? meeting.layers.bits : 0;
        }
    }
    return matrix;
}

void PhysicsSettings::Meeting::describe(TypeBuilder<Meeting>& type) {
    type.field("layers", &Meeting::layers).field("meet", &Meeting::meet);
}

void PhysicsSettings::describe(TypeBuilder<PhysicsSettings>& type) {
    type.field("gravity", &PhysicsSettings::gravity)
        .field("gravity3D", &PhysicsSettings::gravity3D)
        .field("meetings", &PhysicsSettings::meetings);
}
ENGINE_REGISTER(PhysicsSettings);

}  // namespace engine
