/*
 * Checks the mesh that a page builds from its segment lines and tiles, by counting vertices and
 * the triangles of each submesh. Three lines each way give a grid of 2 by 2 cells. Layouts that
 * cannot be built must report an error.
 */
#include "hud/story_book/book_page.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"

namespace quillon::BookVisuals {
namespace {

class BookPageTest : public EngineTest {
protected:
    Ref<BookPage> pageOf(const std::string& tiles) {
        return spawn<BookPage>(
            "components: [BookVisuals.BookPage: {verticalSegments: [0, 1, 2], "
            "horizontalSegments: [0, 1, 2], tiles: " +
            tiles + "}]");
    }
};

TEST_F(BookPageTest, TilesShareNoCornersAndTheRestTakesWhatIsLeft) {
    struct Case {
        const char* tiles;
        int vertices;
        std::vector<int> triangles;
    };
    // The lone tile covers four cells with 9 shared vertices and 8 triangles. A tile on one cell
    // takes 4 vertices of its own and leaves 8 for the other three cells, 12 in all. A tile from
    // (0, 0) to (2, 1) covers two cells with 6 vertices, as does the rest.
    for (const Case& each :
         {Case{"[{}]", 9, {8}}, Case{"[{}, {activePoints: [[0, 0]]}]", 12, {6, 2}},
          Case{"[{upholsterMode: Between2Points, activePoints: [[0, 0], [2, 1]]}, {}]",
               12,
               {4, 4}}}) {
        const engine::Mesh& mesh = *pageOf(each.tiles)->component<engine::MeshRenderer>()->mesh;
        std::vector<int> triangles;
        for (const auto& part : mesh.subMeshes) {
            triangles.push_back(part.indexCount / 3);
        }
        EXPECT_EQ(mesh.vertexCount(), each.vertices) << each.tiles;
        EXPECT_EQ(triangles, each.triangles) << each.tiles;
    }
}

TEST_F(BookPageTest, RefusesAFaultyLayout) {
    // The expected message is announced before the page is spawned, because spawning is what
    // raises it.
    expectError("more than one tile to upholster");
    pageOf("[{}, {}]");
    expectError("must be 2, when upholsterMode is Between2Points.");
    pageOf("[{upholsterMode: Between2Points, activePoints: [[0, 0]]}]");
}

}  // namespace
}  // namespace quillon::BookVisuals
