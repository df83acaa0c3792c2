/*
 * Checks that a large texture gives up its place on the device while its square is disabled and
 * another large one comes in, and that it is drawn in full once the square is enabled again.
 */
#include "engine/render/backend/gl_objects.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

class LargeTexturesTest : public RenderTest {
protected:
    LargeTexturesTest() { options.display = Display::Offscreen; }

    /// A square with a large picture from a file: `top` in its upper half, and nothing below.
    Ref<MeshRenderer> addLargeSquare(const std::string& name, Vec3 position,
                                     std::array<std::uint8_t, 4> top) {
        Image image(1500, 1500);
        // Of 1500 * 1500 * 4 = 9,000,000 bytes the first half is filled, which is the upper 750
        // rows.
        for (std::size_t at = 0; at < image.bytes.size() / 2; at += top.size()) {
            std::ranges::copy(top, &image.bytes[at]);
        }
        image.savePng(folder / "content" / (name + ".png"));
        const Ref<MeshRenderer> square = addSquare(position, Color::white());
        square->sharedMaterial()->mainTexture = load<Texture>(name);
        return square;
    }
};

TEST_F(LargeTexturesTest, AnIdleSheetMakesWayAndComesBackWhole) {
    camera->backgroundColor = Color::black();
    const Ref<MeshRenderer> title = addLargeSquare("title", {0, 0, 0}, {255, 0, 0, 128});
    // Held by reference, so that the check below sees the same texture object emptied.
    const backend::GlTexture& onDevice = title->sharedMaterial()->mainTexture->onDevice();
    runFrames();

    title->setEnabled(false);
    addLargeSquare("far scenery", {100, 0, 0}, {0, 255, 0, 255});
    runFrames();
    EXPECT_TRUE(onDevice.isEmpty());

    title->setEnabled(true);
    takePicture();
    // Red at alpha 128 of 255 over the black background gives about 0.5; the lower half lets the
    // black through.
    EXPECT_THAT(shownAt(0, 0.5f), Shows(0.5f, 0, 0));
    EXPECT_THAT(shownAt(0, -0.5f), Shows(0, 0, 0));
}

}  // namespace
}  // namespace engine
