/*
 * Draws figures from the game's own content through a real camera, then checks single pixels of
 * the captured picture and the number of draw calls. Each test spawns its content and runs the
 * engine for a while before it looks, as the picture and the statistics come from frames already
 * drawn. The pixels are read at world positions, so the expected colours hold for the camera that
 * SetUp places.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation_syncs.hpp"
#include "animation/sprites/sprite.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

/// The game's own figures, drawn.
class FiguresTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        camera = spawn<engine::Camera>("{position: [0, 0.7, -3], components: [Camera]}");
    }

    // Screen heights count upwards and picture rows downwards, so the height is turned over: in a
    // picture 270 high, a screen y of 70 reads row 200. Nothing is clamped, so the point must lie
    // within the view.
    Color pixelAt(const engine::Image& picture, Vec2 point) const {
        const Vec3 onScreen = camera->worldToScreen(engine::toVec3(point));
        const std::uint8_t* bytes = picture.pixel(static_cast<int>(onScreen.x),
                                                  picture.height - static_cast<int>(onScreen.y));
        return engine::Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    Ref<engine::Camera> camera;
};

TEST_F(FiguresTest, TheHoldrinIsOneDrawCallAtFullBrightnessAndHasEveryGroup) {
    const auto hero = spawn<TBAnimationController>("include: /Quillon/Characters/holdrin_look");
    run(0.2f);
    const Color cheek = pixelAt(engine::screen::capture(), {0.12f, 0.97f});
    EXPECT_GT(cheek.r, 0.95f);
    EXPECT_NEAR(cheek.b, 0.75f, 0.1f);
    EXPECT_EQ(engine::screen::statistics().drawCalls, 1);

    for (const int group : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                            14, 15, 16, 17, 18, 19, 20, 21, 83, 84, 85, 0}) {
        hero->setCurrentGroup(group);
        runFrames(2);
        // The group is streamed because the loop would not otherwise tell which one has no
        // animation.
        EXPECT_GE(hero->currentAnimId(), 0) << group;
    }
}

TEST_F(FiguresTest, AMushroomsStalkGrowsAndWiltsWithItsCap) {
    const auto mushroom = spawn<TBAnimationController>("include: /Quillon/Mushrooms/mushroom_look");
    mushroom->playOneTime(0, 0);
    run(0.7f);
    EXPECT_GT(pixelAt(engine::screen::capture(), {0, 0.3f}).g, 0.7f);

    // The same point on the stalk is read again: it was green, and has to be exactly black once
    // this has played.
    mushroom->playOneTime(2, 0);
    run(0.5f);
    EXPECT_EQ(pixelAt(engine::screen::capture(), {0, 0.3f}), Color::black());
}

TEST_F(FiguresTest, PlainSpritesOfOneSheetShareADrawCall) {
    const auto sheet = engine::load<Norvak::SpriteSheet>("Quillon/Mushrooms/mushroom_sheet");
    for (const float x : {-1.0f, 1.0f}) {
        BaseSprite::construct(*sheet, "stalk", "stalk")->transform().setPosition({x, 0, 0});
    }
    runFrames(2);
    // A single draw call would also be counted if one sprite were missing; this pixel shows that
    // the one built last, at x = 1, is drawn.
    EXPECT_GT(pixelAt(engine::screen::capture(), {1, 0.2f}).g, 0.7f);
    EXPECT_EQ(engine::screen::statistics().drawCalls, 1);
}

TEST_F(FiguresTest, TheWorkshopsExhibitsRunWithoutAFault) {
    camera->transform().setPosition({6, 0, -10});
    for (const char* path : {"Workshop/animation_exhibits", "Props/fern", "Props/bellflower"}) {
        spawn(fmt::format("include: /Quillon/{}", path));
    }
    run(4);
    EXPECT_GT(engine::screen::statistics().drawCalls, 5);
}

}  // namespace
}  // namespace quillon
