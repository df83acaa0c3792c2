#pragma once

#include "foundation/collections/constant_indexed_list.hpp"
#include "terrain/tiles/tile_terrain.hpp"

namespace quillon::TileMap1 {

enum class MaterialType { Transparent, Opaque, MeshColor };

/// How importing an atlas went.
enum class TileSetResult { Success, Overrided, NameFormatError, NameConflictError };

namespace TileSetCash {
constexpr bool isSuccess(TileSetResult result) {
    return result == TileSetResult::Success || result == TileSetResult::Overrided;
}
}  // namespace TileSetCash

/// An atlas of tiles, numbered row by row from its top left. All are kept in the shared data, by
/// id.
class TileSet {
public:
    using List = Norvak::ConstantIndexedList<std::shared_ptr<TileSet>>;

    int renderQueue = 0;
    std::string name;
    int id = 0;
    MaterialType matType = MaterialType::MeshColor;  ///< Of the material when it is first made.
    std::vector<std::shared_ptr<TileTerrain>> terrains;

    /// Throws when the shared data is missing.
    static List& tileSets();
    static std::shared_ptr<TileSet> newSet();
    static bool tryGetTileSet(int id, std::shared_ptr<TileSet>& set);
    static std::shared_ptr<TileSet> getTileSet(int id) { return tileSets()[id]; }
    static std::shared_ptr<TileSet> getTileSet(std::string_view name);
    /// Throws when there is none of that id.
    static TileSet& require(int id);
    static void destroy(int id) { tileSets().removeAt(id); }
    static Ref<engine::Shader> getMaterial(MaterialType kind);

    void destroy() const { destroy(id); }
    /// A new atlas with the same texture, tile size and name.
    std::shared_ptr<TileSet> clone() const;

    Ref<engine::Texture> Tex() const { return tex_; }
    void setTex(Ref<engine::Texture> texture);
    // In texels.
    int2 TileSize() const { return tileSize_; }
    void setTileSize(int2 size) { tileSize_ = size; }
    int Margin() const { return margin_; }
    void setMargin(int margin) { margin_ = margin; }
    int StartOffset() const { return startOffset_; }
    void setStartOffset(int offset) { startOffset_ = offset; }
    /// The columns and rows that fit the texture.
    int2 Count2D() const;

    int getTileIndex(int2 cell) const { return cell.x + cell.y * Count2D().x; }
    int2 getTileIndex(int index) const;
    /// A tile's top left texel, counted from the top of the image.
    Vec2 cornerOf(int index) const;

    /// Takes texels from the top left as its texture coordinates.
    Ref<engine::Material> Material();
    MaterialType materialType() const { return materialType_; }
    void setMatrialByType(MaterialType kind);

    static void describe(engine::TypeBuilder<TileSet>& type);

private:
    void applyTexture();

    Ref<engine::Texture> tex_;
    int2 tileSize_{1, 1};
    int margin_ = 0;
    int startOffset_ = 0;
    Ref<engine::Material> material_;
    MaterialType materialType_ = MaterialType::Transparent;
};

}  // namespace quillon::TileMap1
