#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/files.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

/// Columns of one pixel, black and white: the picture itself shows stripes, and every smaller copy
/// is grey.
Image stripes(int width, int height) {
    Image image(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t value = x % 2 ? 255 : 0;
            std::uint8_t* pixel = image.pixel(x, row);
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    }
    return image;
}

/// With the pictures sent by the main thread, and by a thread of their own.
class TextureDetailTest : public RenderTest, public testing::WithParamInterface<Display> {
protected:
    TextureDetailTest() { options.display = GetParam(); }

    /// The brightest and darkest of the pixels about the middle of the screen.
    std::pair<int, int> contrastAtTheMiddle() const {
        int darkest = 255;
        int brightest = 0;
        for (int x = picture.width / 2 - 4; x < picture.width / 2 + 4; ++x) {
            const int value = picture.pixel(x, picture.height / 2)[0];
            darkest = std::min(darkest, value);
            brightest = std::max(brightest, value);
        }
        return {darkest, brightest};
    }
};

TEST_P(TextureDetailTest, ASheetKeepsTheCopiesThatTheScreenShowsAndALargerScreenGetsFinerOnes) {
    ASSERT_TRUE(stripes(64, 8).savePng(folder / "content/stripes.png"));
    const Ref<MeshRenderer> square = addSquare({0, 0, 0}, Color::white());
    const Ref<Texture> sheet = load<Texture>("stripes");
    square->sharedMaterial()->mainTexture = sheet;

    // 64 texels over 20 pixels: the device would sample the half, and needs nothing larger.
    takePicture();
    EXPECT_EQ(sheet->onDevice().size(), glm::ivec2(32, 4));
    EXPECT_EQ(contrastAtTheMiddle(), std::pair(128, 128));

    // Over 40 pixels the stripes themselves are drawn.
    screen::setSize({400, 200});
    takePicture();
    EXPECT_EQ(sheet->onDevice().size(), glm::ivec2(64, 8));
    const auto [darkest, brightest] = contrastAtTheMiddle();
    EXPECT_LT(darkest, 64);
    EXPECT_GT(brightest, 192);
}

TEST_P(TextureDetailTest, APictureDamagedPastItsHeaderIsNamedOnceItIsDrawn) {
    ASSERT_TRUE(stripes(64, 8).savePng(folder / "whole.png"));
    std::string file = *files::read(folder / "whole.png");
    const std::size_t pixels = file.find("IDAT") + 4;
    file.replace(pixels + 2, 8, 8, 'x');
    writeContent("smudged.png", file);
    addSquare({0, 0, 0}, Color::white())->sharedMaterial()->mainTexture = load<Texture>("smudged");
    expectError("smudged (Texture): the picture is damaged");
    takePicture();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutADisplay, TextureDetailTest,
                         testing::Values(Display::None, Display::Offscreen));

TEST(Mipmaps, HalveDownToAPixelAveragingWhatEachCovers) {
    struct Case {
        Vec2i size;
        int first;
        std::vector<Vec2i> copies;
    };
    const Case cases[] = {
        {{64, 8}, 0, {{64, 8}, {32, 4}, {16, 2}, {8, 1}}},
        {{64, 8}, 2, {{16, 2}, {8, 1}}},
        {{5, 3}, 0, {{5, 3}, {2, 1}, {1, 1}}},
        {{2, 2}, 3, {{1, 1}}},
    };
    for (const Case& each : cases) {
        std::vector<Vec2i> sizes;
        for (const Image& copy : mipmaps(Image(each.size.x, each.size.y), each.first)) {
            sizes.emplace_back(copy.width, copy.height);
        }
        EXPECT_EQ(sizes, each.copies)
            << each.size.x << "x" << each.size.y << " from " << each.first;
    }

    Image even(2, 2);
    even.bytes = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 1, 1, 1, 1};
    EXPECT_EQ(halved(even).pixel(0, 0)[0], 128);
    // Each of the two is sampled at its centre, which lies between two of the five.
    const std::array<std::uint8_t, 5> values{0, 200, 100, 40, 80};
    Image uneven(5, 1);
    for (int x = 0; x < 5; ++x) {
        std::fill_n(uneven.pixel(x, 0), Image::channels, values[x]);
    }
    const Image half = halved(uneven);
    EXPECT_EQ(half.pixel(0, 0)[0], 150);
    EXPECT_EQ(half.pixel(1, 0)[0], 50);
}

}  // namespace
}  // namespace engine
