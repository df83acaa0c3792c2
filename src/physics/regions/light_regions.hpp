#pragma once

#include "logic/graph/modifiers.hpp"
#include "physics/regions/rectangle_regions.hpp"

namespace quillon::Norvak::CollisionDetection {

class Light2DCharacterColor;

/// The lights of a level: rectangles that tint the characters in them, on layers that can fade.
class Light2DRegions : public KXModifierPos {
public:
    struct Area {
        Color color;
        int layer = 0;  ///< Index into `layers`.

        static void describe(engine::TypeBuilder<Area>& type);
    };

    struct Layer {
        std::string name;
        float weight = 0.0f;

        bool active() const { return weight > 0.0001f; }
        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<Layer>& type);
    };

    Ref<RectangleRegions> regions;  ///< Each rectangle's layer is an index into `areas`.
    std::vector<Area> areas;
    std::vector<Layer> layers;
    std::vector<int> activeLayerIndexes;  ///< In the order in which they became so.
    std::unique_ptr<CollisionDetection2D> detection;
    Ref<engine::Transform> rootOfObjects;  ///< What it lights; its own root unless authored.

    /// Throws when another node already lights the same root.
    void init(KXMap& map) override;
    /// The node that lights the transform's root, or none.
    static Ref<Light2DRegions> tryGetLightRegionsForTransform(engine::Transform& transform);

    CollisionDetection2D::ColliderBounds& newTracker(Vec2 size, Vec3 position,
                                                     Light2DCharacterColor& handler);
    void setLayerWeiht(int layer, float weight);
    void setCharactersDirty();
    /// The light of a place that lies in these areas.
    Color colorOf(const std::vector<int>& touchedAreas) const;

    static void describe(engine::TypeBuilder<Light2DRegions>& type);

private:
    void whenDestroyed() override;

    std::vector<Ref<Light2DCharacterColor>> characters_;
};

}  // namespace quillon::Norvak::CollisionDetection
