#pragma once

#include "foundation/core.hpp"

namespace quillon::BookVisuals {

class BookPage;

enum class UpholsterMode { SpesificPointsOrRest, Between2Points };
enum class PageDirection { Left2Right, Right2Left };

using Int2 = engine::Vec2i;

/// A part of the leaf's grid with a picture and a material of its own.
struct TileInfo {
    float offset = 0.0f;  ///< The z of its vertices.
    Ref<engine::Sprite> sprite;
    Ref<engine::Material> material;  ///< Copied for each sprite.
    UpholsterMode upholsterMode = UpholsterMode::SpesificPointsOrRest;
    bool dontScaleUV = false;  ///< Stretches the sprite over the page, not over the tile.
    /// Cells, or two opposite grid points. With none, the tile covers what the others leave.
    std::vector<Int2> activePoints;
    Vec2 minCorner;
    Vec2 maxCorner;
    int endVertice = 0;
    int startVertice = 0;
    bool flipped = false;
    std::string name = "new tile";

    bool upholstersRest() const { return activePoints.empty(); }
    void refreshCorners(const BookPage& page);

    static void describe(engine::TypeBuilder<TileInfo>& type);
};

/// The leaf that turns in the story book: a flat grid of tiles, which its shader bends.
class BookPage : public engine::Component {
public:
    std::vector<TileInfo> tiles;
    std::vector<float> verticalSegments;                ///< The x of the grid's lines, ascending.
    std::vector<float> horizontalSegments;              ///< Their y.
    std::vector<Ref<engine::Renderer>> childRenderers;  ///< They bend with the leaf.

    Vec2 gridPoint(Int2 point) const;
    Vec2 minCorner() const { return gridPoint({0, 0}); }
    Vec2 maxCorner() const { return gridPoint(cellCount()); }
    Int2 cellCount() const;

    /// Throws on a faulty layout of tiles.
    void refreshMesh();
    /// Shows once `applyUVS` is called.
    void setSprite(int tileIndex, Ref<engine::Sprite> sprite);
    void applyUVS();

    void startAnim(PageDirection direction);
    void endAnim() { setAllEnabled(false); }
    /// 0 lies on the right, and 1 on the left.
    float pageProgress() const { return progress_; }
    void setPageProgress(float progress);

    static void describe(engine::TypeBuilder<BookPage>& type);

private:
    void whenCreated() override;
    void setAllEnabled(bool enabled);

    Ref<engine::MeshRenderer> renderer_;
    std::vector<Vec2> uvs_;
    PageDirection direction_ = PageDirection::Left2Right;
    float progress_ = 0.0f;
};

/// Holds a text for a mesh on the leaf.
class BookTextMesh : public engine::Component {
public:
    Ref<engine::MeshRenderer> mf;
    std::string text;

    static void describe(engine::TypeBuilder<BookTextMesh>& type);
};

}  // namespace quillon::BookVisuals
