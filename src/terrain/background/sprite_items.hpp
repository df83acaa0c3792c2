#pragma once

#include <optional>

#include "engine/render/sprite.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

struct Frame;
class SBMaterialSource;
class SBMeshCombiner;
namespace Norvak {
class SpriteSheet;
template <class T>
class ConstantIndexedList;
}  // namespace Norvak

/// A background item that is one sprite.
class SBOrvexSprite : public engine::Component,
                      public SBItemGeneratorInterface,
                      public SBItemInterface,
                      public SBStatefulItem {
public:
    Ref<engine::SpriteRenderer> sprite;
    Ref<SBMaterialSource> generator;  ///< Where the materials of its states come from.

    Ref<SBItemInterface> generateItem(const BackgroundItem& item,
                                      engine::Transform* parent) override;
    std::string getItemName(int /*index*/) const override { return name(); }
    void prepare() override {}

    Ref<engine::Transform> Tr() const override { return transform(); }
    Color getColor() const override;
    void setColor(Color color) override;

    int stateCount() const override;
    int State() const;
    void setState(int state) override;
    std::string getStateName(int state) const override;

    /// Takes the item's placement, colour and state.
    void show(const BackgroundItem& item, engine::Transform* parent);

    static void describe(engine::TypeBuilder<SBOrvexSprite>& type);
};

/// Makes background items from the frames of one sheet: merged while a combiner is active, and
/// otherwise as objects.
class SBSpriteItemGenerator : public engine::Asset, public SBItemGeneratorInterface {
public:
    /// An opaque shape just behind a picture, which spares drawing what it hides.
    struct CoverGeometry {
        std::vector<Vec3> vertices;
        std::vector<int> triangles;

        static void describe(engine::TypeBuilder<CoverGeometry>& type);
    };

    struct SpriteData {
        std::optional<CoverGeometry> coverGeometry;
        std::string frameName;
        std::shared_ptr<Frame> frame;
        Ref<engine::Sprite> sprite;
        engine::Sprite::Shape shape;  ///< The sprite's, made once for all its items.

        SpriteData() { reset(); }

        bool hasCover() const { return coverGeometry && !coverGeometry->vertices.empty(); }
        /// Throws when it has none.
        const CoverGeometry& getCover() const;
        Ref<engine::Mesh> generateMeshFromCover() const;
        void deleteCover() { coverGeometry.reset(); }
        void setCoverGeometry(CoverGeometry geometry) { coverGeometry = std::move(geometry); }
        /// Unless it has a sprite, makes one that stands on the middle of its bottom edge.
        void initOrvexSprite(const Norvak::SpriteSheet& sheet);
        void reset();
        std::string toString() const { return frameName; }

        static void describe(engine::TypeBuilder<SpriteData>& type);
    };
    using DataList = Norvak::ConstantIndexedList<SpriteData>;

    /// Chooses a sheet by depth. `zs` rises, and `sheets` has one entry more.
    struct SheetSelector {
        std::vector<int> sheets;
        std::vector<float> zs;

        int getSheetForZ(float z) const;
    };

    Ref<Norvak::SpriteSheet> sheet;
    std::vector<SpriteData> datas;
    bool generateOrvexSprite = false;
    Ref<engine::Material> orvexSpriteMaterial;
    Ref<engine::Material> backgroundCoverMaterial;
    Ref<SBMaterialSource> materialSource;

    // Switches for all generators, read when a background is built.
    static bool& useCovers();
    static bool& useCombining();

    Ref<SBItemInterface> generateItem(const BackgroundItem& item,
                                      engine::Transform* parent) override;
    std::string getItemName(int index) const override;
    int itemCount() const override { return static_cast<int>(datas.size()); }
    void prepare() override;
    void setUnprepared() override { prepared_ = false; }
    void setPreparedFalse() { setUnprepared(); }
    void clearMemory() override;
    std::string toString() const { return assetName(); }

    static void describe(engine::TypeBuilder<SBSpriteItemGenerator>& type);

private:
    Ref<SBItemInterface> merge(const BackgroundItem& item, SBMeshCombiner& combiner);
    Ref<SBItemInterface> createObject(const BackgroundItem& item, engine::Transform* parent);

    bool prepared_ = false;
};

}  // namespace quillon
