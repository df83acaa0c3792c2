/*
 * Checks that a sprite cut into parts looks the same as its full rectangle while it covers less of
 * the screen. An image with a large clear area is drawn first whole and then through hand-made
 * parts, and the two pictures are compared byte by byte. The mesh is built straight from
 * `Sprite::Shape`, so that its vertices can be searched for cracks as well.
 */
#include "engine/render/sprite.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/files.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

/// Twelve texels square, clear but for a bar down the left and a bar across the bottom that
/// fades out to the right.
Image elbowImage() {
    constexpr int side = 12;
    Image image(side, side);
    image.bytes.assign(std::size_t{side} * side * Image::channels, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool inked = x < 4 || y >= side - 3;
            // The last column has 255 - 11 * 20 = 35, so the fade never falls below zero and wraps
            // round in the byte.
            const auto alpha = static_cast<std::uint8_t>(inked ? 255 - x * 20 : 0);
            std::uint8_t* texel = image.pixel(x, y);
            texel[0] = alpha;
            texel[1] = static_cast<std::uint8_t>(alpha / 2);
            texel[3] = alpha;
        }
    }
    return image;
}

/// In texels from the bottom left: a narrow column up the bar, and a wide one beside it that
/// slopes down over the clear, leaving the top right out.
std::vector<std::array<Vec2, 4>> elbowParts() {
    // The seam at x = 5 is 12 high on the column's side and 6 on the other, so the corner (5, 6)
    // falls in the middle of the column's edge. The shape has to add it to the column, or a
    // T-junction remains.
    return {{Vec2(0, 0), Vec2(5, 0), Vec2(5, 12), Vec2(0, 12)},
            {Vec2(5, 0), Vec2(12, 0), Vec2(12, 4), Vec2(5, 6)}};
}

Ref<Mesh> meshOf(const Sprite::Shape& shape) {
    const auto mesh = createAsset<Mesh>();
    std::vector<Vec3> points;
    for (const Vec2& point : shape.vertices) {
        points.push_back(toVec3(point));
    }
    mesh->setVertices(std::move(points));
    mesh->uvs = shape.uvs;
    mesh->triangles.assign(shape.triangles.begin(), shape.triangles.end());
    mesh->fillColors(Color::white());
    return mesh;
}

/// Every vertex that lies within an edge of another triangle is a crack or a seam drawn twice.
bool hasTJunctions(const Sprite::Shape& shape) {
    for (std::size_t first = 0; first < shape.triangles.size(); first += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vec2 from = shape.vertices[shape.triangles[first + corner]];
            const Vec2 to = shape.vertices[shape.triangles[first + (corner + 1) % 3]];
            for (const Vec2& point : shape.vertices) {
                const Vec2 offset = point - from;
                // The place of the point along the edge, 0 at `from` and 1 at `to`. An edge of no
                // length gives 0 / 0, for which the comparisons below are false, so it is not
                // reported.
                const float along = glm::dot(offset, to - from) / glm::dot(to - from, to - from);
                const Vec2 across = offset - along * (to - from);
                // The margins at both ends leave out the edge's own corners.
                if (along > 1e-4f && along < 1.0f - 1e-4f && glm::length(across) < 1e-5f) {
                    return true;
                }
            }
        }
    }
    return false;
}

using SpriteTest = RenderTest;

TEST_F(SpriteTest, ItsPartsShowTheSamePictureAsItsRectangleAndPaintLess) {
    ASSERT_TRUE(elbowImage().savePng(folder / "elbow.png"));
    writeContent("elbow.png", *files::read(folder / "elbow.png"));
    const Ref<Texture> texture = load<Texture>("/elbow");
    // At 1.5 texels a unit the 12 texels are 8 units, which fit the 10 units that the camera sees.
    const Ref<Sprite> sprite = Sprite::create(texture, {0, 0, 12, 12}, Vec2(0.5f), 1.5f);
    const Ref<MeshRenderer> shown = addSquare({}, Color::white(), shaders::plain);
    shown->sharedMaterial()->mainTexture = texture;

    shown->mesh = meshOf(sprite->shape());
    ASSERT_EQ(sprite->shape().triangles.size(), 6u) << "a rectangle without parts";
    takePicture();
    const Image whole = picture;
    const float wholeOverdraw = screen::measureOverdraw();

    sprite->parts = elbowParts();
    const Sprite::Shape shape = sprite->shape();
    EXPECT_FALSE(hasTJunctions(shape));
    EXPECT_EQ(shape.vertices.size(), 7u) << "the narrow column has the wide one's top corner, "
                                            "and they share the corners of their seam";
    shown->mesh = meshOf(shape);
    takePicture();
    EXPECT_EQ(picture.bytes, whole.bytes);
    // The parts cover 60 + 35 = 95 of the rectangle's 144 square texels.
    EXPECT_LT(screen::measureOverdraw(), wholeOverdraw - 0.05f);
}

TEST_F(SpriteTest, PartsKeepToTheRectangleAndItsPlaceInTheTexture) {
    const Ref<Sprite> sprite = Sprite::create(nullptr, {24, 12, 12, 12}, Vec2(0.5f), 6.0f);
    sprite->parts = elbowParts();
    const Sprite::Shape shape = sprite->shape();
    // Two vertices share the lowest x, and `minmax` gives the first of them, so this also needs
    // the bottom left corner to come before the top left.
    const auto [lowest, highest] = std::ranges::minmax(shape.vertices, {}, &Vec2::x);
    EXPECT_THAT(lowest, IsNear(Vec2(-1, -1), 1e-5f));
    EXPECT_THAT(highest.x, IsNear(1.0f, 1e-5f));
    for (std::size_t point = 0; point < shape.vertices.size(); ++point) {
        EXPECT_THAT(shape.uvs[point], IsNear(shape.vertices[point] * 0.5f + 0.5f, 1e-5f))
            << "without a texture, the rectangle is the whole of it";
    }
}

}  // namespace
}  // namespace engine
