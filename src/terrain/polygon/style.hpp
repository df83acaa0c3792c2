#pragma once

#include "animation/sprites/frame.hpp"
#include "terrain/polygon/ground.hpp"
#include "terrain/polygon/project_data.hpp"

namespace quillon::tilemapv2generator {

/// A terrain style: the pictures that go along each side of an outline, and what fills it.
class TilemapData : public engine::Asset {
public:
    using IGround = quillon::IGround;

    /// Where the outline runs through the edge pictures. With Outer they lie inside the terrain.
    enum class Align { Outer, Middle, Innner };

    /// Authored as the frame's name.
    struct FrameInfo {
        std::shared_ptr<Frame> frame;
        std::string frameName;

        FrameInfo() = default;
        explicit FrameInfo(std::string name) : frameName(std::move(name)) {}

        void updateFrame(const Norvak::SpriteSheet& sheet);
        /// Throws when the sheet lacks it.
        const Frame& picture() const;

        void readFrom(const engine::Node& node, engine::Reader& reader);
    };

    struct FrameArray {
        std::vector<FrameInfo> frames;

        /// Throws when there is none.
        const FrameInfo& RandomFrame() const;
        static void describe(engine::TypeBuilder<FrameArray>& type);
    };

    struct SideInfo {
        std::vector<FrameArray> frameLists;  ///< In the order of SideImages.

        const FrameArray& list(SideImages kind) const {
            return frameLists.at(static_cast<int>(kind));
        }
        static void describe(engine::TypeBuilder<SideInfo>& type);
    };

    float yMoveRate = 0.0f;
    Vec2 minEdgeOffsets;  ///< How far west (x) and south (y) edges are drawn inward.
    Vec2 maxEdgeOffsets;  ///< The same for east (x) and north (y) edges.
    /// When false, walls reach up under the corner pictures of a top.
    bool topIsConectedSides = true;
    bool dontUseMidOnDefault = false;
    Align align = Align::Outer;
    float colliderWidth = 1.0f;  ///< Of the strips of a layer that is not filled.
    /// Lets pictures run on across straight corners, cut in two there.
    bool cutFramesFromMiddle = false;
    std::vector<SideInfo> sides;  ///< In the order of Side.
    Ref<Norvak::SpriteSheet> sheet;
    Ref<engine::Material> middleMaterial;  ///< None for a style that never fills.
    float middleScale = 1.0f;
    Ref<TM2GroundType> groundType;

    const SideInfo& side(Side which) const { return sides.at(static_cast<int>(which)); }

    /// Rebuilds the name and the picture lists. The pictures stay unbound until `updateSheets`.
    void refresh(const ProjectData& project);
    void updateSheets(Ref<Norvak::SpriteSheet> newSheet);

    static void describe(engine::TypeBuilder<TilemapData>& type);

private:
    void whenLoaded() override;
};

/// Materials that one layer uses in place of its style's.
class MaterialPair : public engine::Asset {
public:
    Ref<TilemapData> tileMap;
    Ref<engine::Material> sideMaterial;
    Ref<engine::Material> middleMaterial;

    static void describe(engine::TypeBuilder<MaterialPair>& type);
};

}  // namespace quillon::tilemapv2generator
