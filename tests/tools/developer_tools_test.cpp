/*
 * Exercises the developer tools in place: cheats, screenshots, shader loading, markers for things
 * out of view, editor previews, probes and numeric fields. One group of tests plays a level that
 * includes the tool exhibits, another opens the workshop level itself, and a third spawns single
 * components without a level. Many checks count frames or fractions of a second, because the tools
 * hide panels, freeze time or fade over a set span. Screenshots are judged by the files that they
 * leave in the data folder.
 */
#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "support/loopback.hpp"
#include "tools/cheat_manager.hpp"
#include "tools/displays/change_shader.hpp"
#include "tools/displays/frame_rate.hpp"
#include "tools/displays/numeric_field.hpp"
#include "tools/displays/out_screen_tracker.hpp"
#include "tools/displays/screen_shot.hpp"
#include "tools/editing/background_editor.hpp"
#include "tools/editing/temporary_objects.hpp"
#include "tools/probes/animation_probes.hpp"
#include "tools/probes/matrix_probes.hpp"
#include "tools_test.hpp"

namespace quillon {
namespace {

using WorkshopToolsTest = ToolsTest;

std::vector<std::pair<int, int>> screenshotSizes(const std::filesystem::path& folder) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // Other files may lie in the same folder; a picture is known by its name, which goes on
        // with a year.
        if (file.path().filename().string().starts_with("screen_shot 20")) {
            // The size is taken from the decoded picture, so a file that cannot be decoded fails
            // the test as well.
            const engine::Image picture = engine::Image::decode(*engine::files::read(file)).value();
            sizes.emplace_back(picture.width, picture.height);
        }
    }
    return sizes;
}

class ExhibitsTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The base has to be set up before a level can be played. The exhibits stand at x 6.
        playLevel("- {include: /Quillon/Workshop/tool_exhibits, position: [6, 0]}");
    }

    static std::string enterCheat(std::string_view codes) {
        auto& cheats = find<KXCheatManager>();
        for (const char code : codes) {
            // L presses the left button and any other letter the right one. The text returned is
            // what the output shows after the last press.
            code == 'L' ? cheats.leftButtonClick() : cheats.rightButtonClick();
        }
        return cheats.output->text;
    }
};

TEST_F(ExhibitsTest, CheatsAreFoundAfterAFalseStartAndKeepEarnedCoins) {
    const auto earned = std::make_shared<LevelProgress>();
    earned->completed = true;
    earned->collectedCoinCount = 7;
    // Stored before the cheat, to show that unlocking all levels does not overwrite progress
    // already made.
    context().progressData->setItem({0, 0, 1}, earned);

    EXPECT_EQ(enterCheat("RRLRRLRLRRLR"), "Are you trying to find a cheat?");
    // The twelve presses above are not cleared away, so the cheat has to be recognised behind
    // them.
    EXPECT_EQ(enterCheat("LLRLLLRLLLLRLLL"), "You just unlock all levels.");
    EXPECT_TRUE(context().progressData->isFinished({0, 1, 2}));
    EXPECT_EQ(context().progressData->Item({0, 0, 1})->collectedCoinCount, 7);
}

TEST_F(ExhibitsTest, AScreenshotFreezesTheGameAndHasTheChosenSize) {
    runFrames(60);
    EXPECT_NEAR(find<FPSDisplayer>().frameRate, 62, 3);
    click("2x");
    tap(engine::input::Key::F);
    // The frame counts are exact: after 29 frames time still stands and the panel is hidden, and
    // the 30th sets time going again.
    runFrames(29);
    EXPECT_EQ(engine::time::scale(), 0.0f);
    EXPECT_FALSE(shown("2x"));
    runFrames();
    EXPECT_EQ(engine::time::scale(), 1.0f);

    // Twice the 1280 by 720 of the screen. Exactly one picture may have been written.
    EXPECT_THAT(screenshotSizes(options.dataDir), testing::ElementsAre(std::pair(2560, 1440)));
}

TEST_F(ExhibitsTest, ACaptureLeavesTheShaderFieldsWhereTheyAre) {
    find<ChangeShader>().handleInput(0, {});
    // The capture panel takes this long to come in; pressing F sooner would test something else.
    runFrames(30);
    ASSERT_TRUE(shown("capture screen shot"));
    // Kept from before the capture, to compare with the place of the same button while the panel
    // is away.
    const engine::Rect take = shown("take")->area;
    tap(engine::input::Key::F);
    // Its panel is away until as long again after the picture.
    for (int frame = 0; frame < 50; frame += 10) {
        runFrames(10);
        EXPECT_FALSE(shown("capture screen shot")) << frame;
        // Has to be an assertion, since the next line reads through the pointer.
        ASSERT_TRUE(shown("take"));
        EXPECT_EQ(shown("take")->area, take) << frame;
    }
}

TEST_F(WorkshopToolsTest, InTestModeFTakesThePictureAndLeavesTheHeroWhereHeIs) {
    options.testMode = true;
    // The reference turns false once the level is gone, so it shows below whether F reloaded the
    // level.
    const Ref<KXMap> workshop = openLevel("workshop");
    placeHero({287, 0.5f});
    ASSERT_TRUE(runUntil([] { return engine::findComponent<ScreenShotManager>() != nullptr; }));
    runFrames(30);  // Its panel comes in after a capture's worth of frames.
    tap(engine::input::Key::F);
    runFrames(40);
    EXPECT_TRUE(workshop);
    EXPECT_NEAR(heroPosition().x, 287, 1);
    EXPECT_THAT(screenshotSizes(options.dataDir), testing::SizeIs(1));

    // Away from the panel, F is his again.
    placeHero({40, 0.5f});
    runFrames(5);
    tap(engine::input::Key::F);
    EXPECT_TRUE(runUntilReloaded());
}

TEST_F(ExhibitsTest, OnlyAShaderThatArrivesWholeAndSoundReplacesTheMaterial) {
    auto& node = find<ChangeShader>();
    const Ref<engine::Material> original = node.sheet->material;
    // Serves one shader text under an announced length and has the node fetch it. The two are
    // given apart so that a text can fall short of what was announced.
    const auto take = [&](int announced, std::string text) {
        const TcpServer server([=](TcpServer::Client& client) {
            client.send(engine::BinaryWriter().write(announced).writeBytes(engine::bytesOf(text)));
        });
        // Each server listens on a port of its own, so the node has to be pointed at it anew.
        node.port = server.port();
        node.handleInput(0, {});
        runFrames(2);
        click("take");
        // The node switches itself off when an attempt is over, whether or not it succeeded.
        EXPECT_TRUE(runUntil(patiently([&] { return !node.enabled(); })));
    };
    // Announces 500 and brings 9, so the text is cut short and must not be used, although what
    // came would parse.
    take(500, "@name Cut");
    expectError(":1: cannot read \"@nonsense\"");
    // Arrives whole at 9, but cannot be parsed. The error is announced to the fixture beforehand.
    take(9, "@nonsense");
    EXPECT_TRUE(logged(fmt::format("the shader from localhost:{}:1:", node.port)));
    EXPECT_EQ(node.sheet->material, original);

    // The length counts characters: this text has 10, but 11 bytes in UTF-8, as the ö takes two.
    // Taken as bytes, 10 would lose the w.
    take(10, "@name Glöw");
    EXPECT_EQ(node.sheet->material->shaderName(), "Glöw");
    EXPECT_EQ(node.sheet->material->mainTexture, original->mainTexture);
    EXPECT_TRUE(find<FPSDisplayer>().enabled());
}

using DeveloperToolsTest = WithGui<ContentTest>;

TEST_F(DeveloperToolsTest, AMarkerSitsAtTheEdgeOnlyWhileItsTargetIsOutOfViewAndInRange) {
    spawn("{position: [0, 0, -10], components: [Camera]}");
    const auto target = engine::createObject();
    const auto marker = OutScreenTracker::construct(target->transform(), {}, 0.0f, 50.0f);
    // At 5 the target is in view and at 200 it is beyond the range of 50, so the marker has no
    // size. At 30 it is out of view but in range, and the marker is full size.
    for (const auto& [x, size] : {std::pair(5.0f, 0.0f), {200.0f, 0.0f}, {30.0f, 1.0f}}) {
        target->transform().setPosition({x, 0.0f, 0.0f});
        run(0.3f);
        EXPECT_EQ(marker->transform().localScale().x, size) << x;
    }
    // Belongs to the last row, with the target at 30. The marker sits at the right edge, 4 in
    // front of the camera.
    EXPECT_THAT(marker->transform().position(), IsNear(Vec3(4.106f, 0.0f, -6.0f), 0.01f));

    engine::destroy(target);
    run(0.12f);
    // Losing its target makes the marker shrink rather than vanish: about half size after 0.12
    // seconds, and gone 0.2 seconds later.
    EXPECT_NEAR(marker->transform().localScale().x, 0.5f, 0.15f);
    run(0.2f);
    EXPECT_FALSE(marker);
}

TEST_F(DeveloperToolsTest, PreviewsExistOnlyWhileEditingAndFollowTheirGenerators) {
    spawn("components: [TemporaryEditorObjects]");
    // While the game is playing, the component does not offer itself as the shared instance.
    EXPECT_FALSE(TemporaryEditorObjects::Shared());
    runFrames();

    engine::setPlaying(false);
    spawn("components: [TemporaryEditorObjects]");
    TemporaryEditorObjects& previews = *TemporaryEditorObjects::Shared();
    const auto generator = engine::createObject();
    const auto first = engine::createObject();
    const auto second =
        spawn<engine::SpriteRenderer>("{position: [0, 0, 0.5], components: [SpriteRenderer]}");
    int updates = 0;
    previews.addGeneratedObject(generator, &first->transform());
    previews.disableUpdates(&first->transform());
    // Goes to the generator that already has a preview. Two frames later the first preview is gone
    // and this one is the generator's.
    previews.addGeneratedObject(generator, &second->transform(), [&updates] { ++updates; });
    runFrames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(previews.getGenerator(&second->transform()), generator.get());

    EXPECT_FALSE(SBBackgroundEditorBehaviour::construct(nullptr, {}, {}, nullptr)->backgrounRoot);
    EXPECT_EQ(second->sortingOrder, -50);
    // A preview does not outlive its generator, though it may take a frame or two to go.
    engine::destroy(generator);
    runFrames(2);
    EXPECT_FALSE(second);
}

TEST_F(DeveloperToolsTest, TheSceneOfProbesRuns) {
    engine::loadScene("probes");
    // Long enough for the timed probes to fire and for the faller to come into view.
    run(2.5f);
    EXPECT_TRUE(logged("action list event 2 is fired with parameter:4"));
    EXPECT_TRUE(logged("faller became visible"));
    EXPECT_THAT(Vec3(engine::findComponent<scratch::Test>()->m[3]), IsNear(Vec3(), 0.01f));
    // Index 3 holds the translation, here 2 along x and 3 along y, which is why it ends in 1.
    EXPECT_EQ(engine::findComponent<ToonBoomTest>()->matrices.at(0)[3],
              Vec4(2.0f, 3.0f, 0.0f, 1.0f));
    EXPECT_THAT(TestBehaviour::MatrixMultiplyBenchmark(1), testing::HasSubstr("(4.1, 3.4, 1.1)"));
    click("delete");
    EXPECT_FALSE(engine::findComponent<OutScreenTracker>());
}

TEST_F(DeveloperToolsTest, ARectDrawerShowsOnlyWhileEditing) {
    const char* drawer = "components: [EditorRectDrawer: {rect: [0, 0, 0.5, 0.5]}]";
    spawn(drawer);
    runFrames(2);
    EXPECT_FALSE(shown(""));

    engine::setPlaying(false);
    spawn(drawer);
    runFrames(2);
    ASSERT_TRUE(shown(""));
    // The rect is given in fractions of the screen, so half of 1280 by 720 is 640 by 360.
    EXPECT_THAT(shown("")->area.size(), IsNear(Vec2(640, 360), 1.0f));
}

TEST(NumericFieldTest, TakesAnEmptyTextAsZeroAndRefusesWhatIsNoNumber) {
    EXPECT_EQ(NumericOnGUI::tryParse(""), 0.0);
    // A sign and a trailing point are accepted, as they occur while a number is being typed. In
    // the next line the 2 does not count, because the whole text has to be a number.
    EXPECT_EQ(NumericOnGUI::tryParse("+2."), 2.0);
    EXPECT_FALSE(NumericOnGUI::tryParse("2x"));
}

}  // namespace
}  // namespace quillon
