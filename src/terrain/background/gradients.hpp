#pragma once

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class SBMeshCombiner;

/// Makes an upright strip whose colour runs through stops. Its vertex colours are at half strength.
struct GradientGenerator {
    Vec2 size;
    std::vector<Color> colors;     ///< From the bottom.
    std::vector<float> locations;  ///< Of each colour, as a fraction of the height.
    Vec2 offset;                   ///< Of the bottom left corner.
    /// Does not follow the fields above until it is refreshed.
    Ref<engine::Mesh> mesh;

    /// The opaque material that all gradients share.
    static Ref<engine::Material> Mat();
    static Ref<engine::Material> getMaterial() { return Mat(); }
    static Ref<engine::Mesh> generateMesh(const std::vector<Color>& colors,
                                          const std::vector<float>& locations, Vec2 size,
                                          Vec2 offset);
    static GradientGenerator contruct(std::vector<Color> colors, std::vector<float> locations,
                                      Vec2 size);

    void setProperties(std::vector<Color> newColors, std::vector<float> newLocations);
    void refreshMesh() { mesh = generateMesh(colors, locations, size, offset); }
    void deleteMesh() { mesh = nullptr; }
    Ref<engine::Mesh> getMesh();
    float width() const { return size.x; }
    /// A new object "gradient" that shows the mesh.
    Ref<engine::MeshRenderer> generateObject();

    static void describe(engine::TypeBuilder<GradientGenerator>& type);
};

/// Places named gradients as background items.
class SBGradientCreator : public engine::Component, public SBItemGeneratorInterface {
public:
    using SBItemImpl = UntintedItem;

    struct GG {
        GradientGenerator generator;
        std::string name;
        bool allowColor = false;  ///< Whether its items take their colour.

        static void describe(engine::TypeBuilder<GG>& type);
    };

    /// A gradient object that can be tinted.
    class SBColorfulImpl : public DetachedItem {
    public:
        explicit SBColorfulImpl(engine::MeshRenderer& renderer);

        Ref<engine::Transform> Tr() const override { return transform_; }
        Color getColor() const override { return color_; }
        void setColor(Color color) override;

    private:
        Ref<engine::Transform> transform_;
        Ref<engine::Mesh> mesh_;
        std::vector<Color> colors_;
        Color color_ = Color::neutral();
    };

    std::vector<GG> generators;

    Ref<SBItemInterface> generateItem(const BackgroundItem& item,
                                      engine::Transform* parent) override;
    std::string getItemName(int index) const override { return generators.at(index).name; }
    int itemCount() const override { return static_cast<int>(generators.size()); }
    void prepare() override;
    void setUnprepared() override { prepared_ = false; }
    void clearMemory() override;

    static void describe(engine::TypeBuilder<SBGradientCreator>& type);

private:
    static Ref<SBItemInterface> merge(GG& entry, const BackgroundItem& item,
                                      SBMeshCombiner& combiner);

    bool prepared_ = false;
};

}  // namespace quillon
