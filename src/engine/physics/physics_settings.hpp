#pragma once

#include <array>
#include <vector>

#include "engine/data/asset.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// What the physics world starts with.
class PhysicsSettings : public Asset {
public:
    struct Meeting {
        LayerMask layers;
        LayerMask meet;

        static void describe(TypeBuilder<Meeting>& type);
    };

    static constexpr std::string_view path = "Engine/physics";

    Vec2 gravity{0.0f, -9.81f};
    Vec3 gravity3D{0.0f, -9.81f, 0.0f};
    /// The pairs of layers that meet, either way round. With none given, all do.
    std::vector<Meeting> meetings;

    /// For each layer, those that it meets.
    std::array<LayerMask, layerCount> matrix() const;

    static void describe(TypeBuilder<PhysicsSettings>& type);
};

}  // namespace engine
