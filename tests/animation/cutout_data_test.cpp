/*
 * Checks the data side of the cutout animations: how a clip's time becomes a frame, how scene XML
 * is read and converted into node data, and how animation files are written, parsed and loaded.
 * The first cases call the functions directly. The CutoutTest cases change the fixture's good
 * figure or its bytes, write the result into the content folder and load it by name, expecting a
 * logged error and an empty result instead of an exception.
 */
#include "animation/cutout/data/animation_file.hpp"
#include "animation/cutout/data/scene_text.hpp"
#include "animation/cutout_fixture.hpp"
#include "animation/sprites/sheet_file.hpp"

namespace quillon {
namespace {

using namespace ToomBoomToOrvex;

TEST(ClipStepTest, ShowsTheFrameThatEachModeCallsFor) {
    using enum ClipMode;
    struct Case {
        ClipMode mode;
        int start;
        int end;
        float time;
        float frame;
        bool ended;
    };
    // Times are in frames, and both ends of a clip are shown. Loop over 10 to 14 has a period of
    // five, so 9.5 is 4.5 into the second pass: 14.5. PingPongLoop has a period of eight: 14
    // leaves 6, two short of the turn's end, so 12. A clip of one frame has a period of zero there
    // and must still give its frame. BackwardLoop at 4.5 would reach -0.5 and is held at 0.
    for (auto [mode, start, end, time, frame, ended] : std::vector<Case>{
             {Once, 10, 14, 3.5f, 13.5f, false},
             {Once, 10, 14, 4.5f, 14, true},
             {Loop, 10, 14, 9.5f, 14.5f, false},
             {PingPong, 10, 14, 5, 13, false},
             {PingPong, 10, 14, 8.5f, 10, true},
             {Backward, 10, 14, 1, 13, false},
             {Backward, 10, 14, 4.5f, 10, true},
             {PingPongLoop, 10, 14, 14, 12, false},
             {PingPongLoop, 10, 10, 3, 10, false},
             {OnceNoInterpolate, 10, 14, 2.9f, 12, false},
             {LoopNoInterpolate, 10, 14, 6.9f, 11, false},
             {BackwardLoop, 10, 14, 7, 12, false},
             {BackwardLoop, 0, 4, 4.5f, 0, false},
         }) {
        SCOPED_TRACE(engine::enumName(mode) + " at " + std::to_string(time));
        CutoutClip clip;
        clip.startFrame = start;
        clip.endFrame = end;
        clip.mode = mode;
        const ClipStep step = stepClip(clip, time);
        EXPECT_FLOAT_EQ(step.pose.frame, frame);
        EXPECT_EQ(step.ended, ended);
        EXPECT_FALSE(std::isnan(time));
    }
}

TEST(SceneTextTest, TakesTheLaterOfTwoSpellingsAndRefusesWhatIsNoScene) {
    const ToomBoomData scene = ToomBoomParser::parseString(
        "<ToomBoomData><extra/><sprites><SpriteData><name>n</name><coordinates><Coordinates>"
        "<Pos_x>1</Pos_x><position><x>2e1</x><y>3</y></position><rotation>4</rotation>"
        "</Coordinates></coordinates></SpriteData></sprites></ToomBoomData>");
    // Pos_x and position.x fill the same field, and the later 2e1 wins over 1. The unknown extra
    // element is passed over, and fields that are not given stay 0.
    EXPECT_EQ(scene.sprites.at(0).coordinates.at(0), (Coordinates{20, 3, 0, 0, 0, 4, 0}));
    EXPECT_FALSE(scene.sprites[0].hasImage);
    EXPECT_ANY_THROW(scene.sprites[0].getImagePath("n"));

    // In turn: a wrong root, an element left open, a fraction for a whole number, and a frame
    // number that fits an int but is still refused.
    for (const char* text :
         {"<Other/>", "<ToomBoomData>", "<ToomBoomData><endFrame>1.5</endFrame></ToomBoomData>",
          "<ToomBoomData><endFrame>2147483647</endFrame></ToomBoomData>"}) {
        EXPECT_ANY_THROW(ToomBoomParser::parseString(text)) << text;
    }
}

TEST(NodeDataTest, BlendsNarrowTurnsAsSwollenMatricesAndWideOnesByAngle) {
    TBData::NodeData node;
    for (const float angle : {0.0f, 60.0f, 240.0f}) {
        node.coordinates.edit().push_back({.Scale_x = 1, .Scale_y = 1, .Angle_z = angle});
    }
    node.closeTimeline();

    // The turn of 60 degrees gets a swelling factor; -1 marks the wide turns, which go by angle.
    // Three coordinates yield four values, the last for the slot past the end.
    EXPECT_THAT(node.multiplayers, ::testing::ElementsAre(::testing::FloatEq(0.512f), -1, -1, 0));
    // Halfway between the cosines 1 and 0.5 lies 0.75, which is too short for a rotation. The
    // swelling, 1 + 0.512 / 4 = 1.128, lifts it to 0.846, near the true cosine of 30 degrees,
    // 0.866.
    EXPECT_NEAR(node.matrixAt(0, 0.5f)[0].x, 0.75f * 1.128f, 1e-4f);
    // Halfway from 60 to 240 degrees is 150, where a blend of the two opposite matrices would
    // collapse to zero.
    EXPECT_THAT(node.matrixAt(1, 0.5f)[0], IsNear(Vec4(-0.866f, 0.5f, 0, 0), 1e-3f));
    EXPECT_EQ(node.coordinatesAt(3, 0.5f).Angle_z, 0) << "there is no frame past the last";
    node.keyFrames = {{2, 1}};
    EXPECT_EQ(node.drawingAt(1), 0) << "nothing shows before the first key";
}

TEST_F(CutoutTest, ConvertingAgainKeepsTheSlotsOfNodesThatKeepTheirNames) {
    TBData::AnimationInfo info;
    info.refresh("figure", figureScene(), sheet);
    // The scene lists the arm first, so the swap makes an order that a fresh conversion would not
    // give. Body must keep slot 0, and wing, a new name, takes the slot that the arm gave up.
    std::swap(info.nodeMaps[0], info.nodeMaps[1]);
    info.refresh("figure", figureScene("wing"), sheet);

    EXPECT_EQ(info.nodeMaps.at(0).name, "body");
    EXPECT_EQ(info.nodeMaps.at(1).name, "wing");
    EXPECT_EQ(info.nodeMaps[1].parent, 0);
    // Drawing 0 stands for nothing shown, so "b", the second drawing, is at 2.
    EXPECT_EQ(info.nodeMaps[1].frames.at(2), *sheet->getFrame("b"));
    EXPECT_TRUE(logged("0/40 figure"));
}

TEST_F(CutoutTest, ADamagedAnimationFileIsLoggedAndLoadsAsNone) {
    AnimationFile file{"/sheet", *figure->AnimInfo()};
    writeContent("broken.cutout", file.serialize().substr(0, 400));
    expectError("broken.cutout");
    EXPECT_FALSE(engine::load<TBAnimData>("broken"));
}

TEST_F(CutoutTest, AnAnimationFileCannotBringEndlessFramesOrAThirdTruthValue) {
    AnimationFile file{"/sheet", *figure->AnimInfo()};
    std::string bytes = file.serialize();
    // The byte after the name is a truth value that is true here. Another nonzero byte must read
    // as true as well, and be written back in the usual form.
    bytes[bytes.find("figure") + std::strlen("figure")] = 114;
    EXPECT_EQ(AnimationFile::parse(bytes).serialize(), file.serialize());

    file.info.frameCount = std::numeric_limits<int>::max();
    EXPECT_ANY_THROW(AnimationFile::parse(file.serialize()));
}

TEST_F(CutoutTest, AFileAskedForAgainByWhatItsLoadingLoadsIsRefusedWithTheChain) {
    const auto writeRig = [&](const std::string& name, const std::string& sheetPath) {
        writeContent(name + ".cutout", AnimationFile{sheetPath, *figure->AnimInfo()}.serialize());
    };
    writeRig("loop", "/loop");
    writeRig("ring", "/ring_sheet");
    // The ring closes through a file of another kind, so following cutout files alone would not
    // find it.
    writeContent("ring_sheet.sheet", SheetFile{.atlas = "/ring"}.serialize());
    writeRig("knot", "/holder");
    writeContent("holder.yaml", "components: [TBAnimation: {_animData: /knot}]");
    // A file of the same name but of another kind may still answer.
    writeRig("twin", "/twin");
    writeContent("twin.sheet", SheetFile{.atlas = "/atlas"}.serialize());
    expectError("is missing");
    expectError("there is nothing at '/knot'");

    for (const auto& [rig, line] : std::vector<std::pair<const char*, const char*>>{
             {"loop", "loop.cutout: 'loop' refers to itself (loop.cutout -> loop.cutout)"},
             {"ring",
              "ring_sheet.sheet: 'ring' refers to itself "
              "(ring.cutout -> ring_sheet.sheet -> ring.cutout)"},
             {"knot",
              "holder.yaml: 'knot' refers to itself (knot.cutout -> holder.yaml -> knot.cutout)"},
         }) {
        SCOPED_TRACE(rig);
        expectError(line);
        EXPECT_FALSE(engine::load<TBAnimData>(rig));
        // The second load must fail as well, but without logging the line again.
        EXPECT_FALSE(engine::load<TBAnimData>(rig));
        EXPECT_EQ(countLogged(line), 1);
    }
    // A sheet inside the ring is refused too when asked for directly, and a component whose data
    // cannot load still spawns, without data.
    EXPECT_FALSE(engine::load<Norvak::SpriteSheet>("ring_sheet"));
    const auto user = spawn<TBAnimation>("include: /holder");
    runFrames(2);
    EXPECT_FALSE(user->animData());

    EXPECT_TRUE(engine::load<TBAnimData>("twin"));
    EXPECT_FALSE(logged("'twin' refers to itself"));
}

// The length of 12 counts the eleven characters of the path and the NUL; without it the string
// would end before the NUL.
TEST_F(CutoutTest, ANameWithANulByteNamesNoFile) {
    // The system would read the name only up to the NUL, which names the sheet's file.
    AnimationFile file{std::string("/sheet.yaml\0", 12), *figure->AnimInfo()};
    writeContent("cut.cutout", file.serialize());
    expectError("cut.cutout: its sheet /sheet.yaml");
    EXPECT_FALSE(engine::load<TBAnimData>("cut"));
}

}  // namespace
}  // namespace quillon
