/*
 * Builds the leaf's flat mesh from tiles on a grid, maps sprites onto them and passes the turn's
 * progress to the shader values that bend it. `refreshMesh` checks the layout, lets `meshBuilder`
 * make the vertices and triangles, and records the range of vertices that belongs to a tile.
 * `setSprite` uses that range and the tile's corners to write into `uvs_`, which `applyUVS` then
 * copies to the mesh. For a turn, `startAnim` sets the direction and enables the renderers, and
 * `setPageProgress` updates the bend.
 */
#include "hud/story_book/book_page.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace quillon::BookVisuals {

namespace {

/// Turns tiles into vertices and triangles. Cells share their corners only within one tile, so
/// that each tile can have its own texture coordinates.
class meshBuilder {
public:
    explicit meshBuilder(const BookPage& page) : page_(page) {}

    std::vector<Vec3> vertices;

    // Appends the tile's vertices and returns its triangles, whose indices count from the start of
    // the whole mesh. The tile's own vertices are those from `startVertice` up to, but not
    // including, `endVertice`.
    std::vector<int> addTile(TileInfo& tile) {
        corners_.clear();
        tile.startVertice = static_cast<int>(vertices.size());
        if (tile.upholstersRest()) {
            addRest(tile.offset);
        } else if (tile.upholsterMode == UpholsterMode::Between2Points) {
            addBlock(tile.activePoints[0], tile.activePoints[1], tile.offset);
        } else {
            for (const Int2& cell : tile.activePoints) {
                addCell(cell, tile.offset);
            }
        }
        tile.endVertice = static_cast<int>(vertices.size());
        // Hands over the triangles and leaves an empty list for the next tile.
        return std::exchange(triangles_, {});
    }

private:
    using Key = std::pair<int, int>;

    int corner(int x, int y, float z) {
        // The size before the push is the index that a new vertex will get. A corner already known
        // keeps its index and adds no vertex.
        const auto [entry, isNew] = corners_.try_emplace({x, y}, vertices.size());
        if (isNew) {
            vertices.push_back(engine::toVec3(page_.gridPoint({x, y}), z));
        }
        return entry->second;
    }

    void addCell(Int2 cell, float z) {
        covered_.insert({cell.x, cell.y});
        const int a = corner(cell.x, cell.y, z);
        const int b = corner(cell.x + 1, cell.y, z);
        const int c = corner(cell.x + 1, cell.y + 1, z);
        const int d = corner(cell.x, cell.y + 1, z);
        // Both triangles run the same way round as those in `addBlock`, so that the tiles face the
        // same side.
        triangles_.insert(triangles_.end(), {a, c, b, a, d, c});
    }

    // `from` and `to` are grid points, not cells, and `from` must be the lower one on both axes,
    // as the loops run upward. From (0, 0) to (2, 1) there are 6 corners, 2 cells and 4 triangles.
    void addBlock(Int2 from, Int2 to, float z) {
        for (int x = from.x; x <= to.x; ++x) {
            for (int y = from.y; y <= to.y; ++y) {
                corner(x, y, z);
            }
        }
        for (int x = from.x; x < to.x; ++x) {
            for (int y = from.y; y < to.y; ++y) {
                covered_.insert({x, y});
                const int above = corner(x, y + 1, z);
                const int beside = corner(x + 1, y, z);
                triangles_.insert(triangles_.end(), {corner(x, y, z), above, beside,
                                                     corner(x + 1, y + 1, z), beside, above});
            }
        }
    }

    void addRest(float z) {
        for (int x = 0; x < page_.cellCount().x; ++x) {
            for (int y = 0; y < page_.cellCount().y; ++y) {
                // Relies on the other tiles having been added already: `covered_` holds the cells
                // they took.
                if (!covered_.contains({x, y})) {
                    addCell({x, y}, z);
                }
            }
        }
    }

    const BookPage& page_;
    std::vector<int> triangles_;
    std::map<Key, int> corners_;
    std::set<Key> covered_;
};

// Two tiles for the rest are refused because the first would take all the free cells and leave the
// second none.
void checkLayout(const std::vector<TileInfo>& tiles) {
    if (std::ranges::count_if(tiles, &TileInfo::upholstersRest) > 1) {
        throw std::runtime_error(
            "A page cannot contain more than one tile to upholster remaining spaces.");
    }
    for (const TileInfo& tile : tiles) {
        // A tile without points passes in either mode, as it covers the rest. The check for 2
        // points below therefore catches 1 point, or 3 and more.
        if (tile.upholstersRest() || tile.upholsterMode == UpholsterMode::SpesificPointsOrRest) {
            continue;
        }
        const std::string mode = engine::enumName(tile.upholsterMode);
        if (tile.upholsterMode != UpholsterMode::Between2Points) {
            throw std::runtime_error("Uknown upholster mode: " + mode);
        }
        if (tile.activePoints.size() != 2) {
            throw std::runtime_error("number of active points must be 2, when upholsterMode is " +
                                     mode + ".");
        }
    }
}

}  // namespace

// Finds the rectangle over which the sprite is stretched. It is the whole page for a tile that
// covers the rest or has `dontScaleUV`, and otherwise the box around the tile's points.
void TileInfo::refreshCorners(const BookPage& page) {
    Int2 low(0);
    Int2 high = page.cellCount();
    if (!upholstersRest() && !dontScaleUV) {
        low = high = activePoints.front();
        if (upholsterMode == UpholsterMode::Between2Points) {
            high = activePoints.at(1);
        } else {
            for (const Int2& cell : activePoints) {
                low = glm::min(low, cell);
                // A cell reaches to the next grid line, hence the + 1: cells (1, 0) and (2, 1)
                // give the box from (1, 0) to (3, 2).
                high = glm::max(high, cell + 1);
            }
        }
    }
    minCorner = page.gridPoint(low);
    maxCorner = page.gridPoint(high);
}

// The corners and the vertex range are not listed, since `refreshMesh` computes them.
void TileInfo::describe(engine::TypeBuilder<TileInfo>& type) {
    type.field("offset", &TileInfo::offset)
        .field("sprite", &TileInfo::sprite)
        .field("material", &TileInfo::material)
        .field("upholsterMode", &TileInfo::upholsterMode)
        .field("dontScaleUV", &TileInfo::dontScaleUV)
        .field("activePoints", &TileInfo::activePoints)
        .field("flipped", &TileInfo::flipped)
        .field("name", &TileInfo::name);
}

// `at` throws for a point outside the grid, so a tile that reaches beyond the lines makes
// `refreshMesh` throw.
Vec2 BookPage::gridPoint(Int2 point) const {
    return {verticalSegments.at(point.x), horizontalSegments.at(point.y)};
}

Int2 BookPage::cellCount() const {
    // There is one cell fewer than lines on each axis: 4 vertical and 3 horizontal lines make 3 by
    // 2 cells.
    return Int2(verticalSegments.size(), horizontalSegments.size()) - 1;
}

void BookPage::refreshMesh() {
    renderer_ = component<engine::MeshRenderer>();
    if (!renderer_) {
        renderer_ = addComponent<engine::MeshRenderer>();
    }
    checkLayout(tiles);
    renderer_->materials.resize(tiles.size());

    meshBuilder builder(*this);
    std::vector<std::vector<int>> triangles(tiles.size());
    // The tile for the rest goes in the second pass, wherever it stands in the list, because it
    // needs to know the cells of the others. Triangles are stored by tile index, so sub-meshes and
    // materials keep the tiles' order.
    for (const bool rest : {false, true}) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].upholstersRest() == rest) {
                tiles[i].refreshCorners(*this);
                triangles[i] = builder.addTile(tiles[i]);
            }
        }
    }

    engine::Mesh& mesh = *renderer_->ownMesh();
    mesh.clear();
    // Both the coordinates and the mesh's vertices must be in place before `setSprite`, which
    // reads the one and writes the other. The count is taken before the vertices are moved away.
    uvs_.assign(builder.vertices.size(), Vec2());
    mesh.setVertices(std::move(builder.vertices));
    for (int i = 0; i < std::ssize(tiles); ++i) {
        mesh.addSubMesh(triangles[i]);
        if (tiles[i].sprite) {
            setSprite(i, tiles[i].sprite);
        }
    }
    applyUVS();
}

void BookPage::setSprite(int tileIndex, Ref<engine::Sprite> sprite) {
    TileInfo& tile = tiles.at(tileIndex);
    tile.sprite = sprite;
    Rect picture{0.0f, 0.0f, 1.0f, 1.0f};
    if (sprite) {
        picture = sprite->uvRect();
        // Mirrors the picture by starting at its right edge with a negative width: x 0.25 and
        // width 0.5 become x 0.75 and width -0.5.
        if (tile.flipped) {
            picture.x += picture.width;
            picture.width = -picture.width;
        }
        if (tile.material) {
            // The texture goes into a copy, so other tiles that use the same material keep their
            // own picture.
            const Ref<engine::Material> copy = tile.material->clone();
            copy->mainTexture = sprite->texture;
            renderer_->materials.at(tileIndex) = copy;
        }
    }
    for (int i = tile.startVertice; i < tile.endVertice; ++i) {
        // Turns the vertex's place in the tile into a place in the picture. In a tile from x 2 to
        // 6, a vertex at x 3 is a quarter across; with a picture at 0.5 and 0.2 wide, its u is 0.5
        // + 0.25 * 0.2 = 0.55.
        const Vec2 inTile = Vec2(renderer_->mesh->vertices()[i]) - tile.minCorner;
        uvs_[i] = picture.min() + inTile / (tile.maxCorner - tile.minCorner) * picture.size();
    }
}

void BookPage::applyUVS() {
    renderer_->mesh->uvs = uvs_;
}

void BookPage::startAnim(PageDirection direction) {
    direction_ = direction;
    setAllEnabled(true);
}

void BookPage::setPageProgress(float progress) {
    if (!renderer_ || !renderer_->mesh) {
        return;
    }
    progress_ = progress;
    // The bulge is 0 at both ends and 1 halfway, so the leaf lies flat before and after the turn.
    // At progress 0.25 it is 0.75, and the wave is 0.5625 with the sign of the direction.
    const float bulge = 4.0f * progress * (1.0f - progress);
    const float wave = bulge * bulge * (direction_ == PageDirection::Left2Right ? 1.0f : -1.0f);
    const float width = maxCorner().x - minCorner().x;
    const auto bend = [&](engine::ShaderValues& values, float scale) {
        // The slope goes from (1, 0) through (0, -1) at the middle to (-1, 0), half a circle.
        values.set("u_slope_x", std::cos(-engine::pi * progress));
        values.set("u_slope_y", std::sin(-engine::pi * progress));
        values.set("u_waveProgress", wave);
        values.set("u_pageWidth", width / scale);
    };

    for (const Ref<engine::Material>& material : renderer_->materials) {
        if (material) {
            bend(material->values, 1.0f);
        }
    }
    // Children get the page's width and their own position divided by their scale, so that they
    // bend like the leaf: a page 4 wide counts as 8 for a child at scale 0.5. No axis of the scale
    // may be 0.
    for (const Ref<engine::Renderer>& child : childRenderers) {
        const Vec3 scale = child->transform().localScale();
        bend(child->values, scale.x);
        child->values.set("u_offset", Vec4(child->transform().localPosition() / scale, 0.0f));
    }
}

void BookPage::whenCreated() {
    // Comes first because it sets `renderer_`, which `setAllEnabled` uses without a check.
    refreshMesh();
    setAllEnabled(false);
}

void BookPage::setAllEnabled(bool enabled) {
    renderer_->setEnabled(enabled);
    for (const Ref<engine::Renderer>& child : childRenderers) {
        child->setEnabled(enabled);
    }
}

void BookPage::describe(engine::TypeBuilder<BookPage>& type) {
    type.field("tiles", &BookPage::tiles)
        .field("verticalSegments", &BookPage::verticalSegments)
        .field("horizontalSegments", &BookPage::horizontalSegments)
        .field("childRenderers", &BookPage::childRenderers);
}
ENGINE_REGISTER(BookPage);

void BookTextMesh::describe(engine::TypeBuilder<BookTextMesh>& type) {
    type.field("mf", &BookTextMesh::mf).field("text", &BookTextMesh::text);
}
ENGINE_REGISTER(BookTextMesh);

}  // namespace quillon::BookVisuals
