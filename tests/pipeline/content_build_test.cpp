/*
 * Builds small content sources into a temporary folder and tests both halves of the pipeline: the
 * build steps, with the assets the engine then loads from their output, and the content checker.
 * The fixture writes a good sheet and rig before each test, and a test adds its own files beside
 * them. Build tests call build() and must do so before loading an asset made from a source.
 * Checker tests call endRuntime() before checkContent() and compare the whole list of faults, so a
 * needless fault fails them just as a lacking one does.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "pipeline/check/content_check.hpp"
#include "pipeline/steps/builder.hpp"
#include "support/engine_test.hpp"

namespace quillon::pipeline {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Drawing units are a hundredth of a world unit and y points down, so the post is 1 unit tall. The
// flag's pivot is the post's top, at (0, -100), which places the flag's node 1 unit above the
// post's.
constexpr const char* sheetSource = R"(<svg xmlns="http://www.w3.org/2000/svg" data-density="3">
  <rect id="post" x="-10" y="-100" width="20" height="100" fill="#F00"/>
  <rect id="flag" data-pivot="0 -100" x="0" y="-100" width="60" height="40" fill="#00F"/>
  <rect id="panel" data-box="0 0 40 30" data-border="1 2 3 4" width="40" height="30" fill="#0F0"/>
</svg>)";

// Key times are parts of the clip's time, not seconds: with time 0.5, the keys 0.5 and 1 of "fall"
// come 0.25 s and 0.5 s after its start. The value =none takes a node's drawing away.
constexpr const char* rigSource = R"(sheet: /sheet
nodes:
  post: {}
  flag: {parent: post}
clips:
  idle: {mode: Loop, sway: {flag: r5}}
  fall: {time: 0.5, keys: {0.5: {flag: =none}, 1: {post: r-90 y10}}}
groups: {0: idle, 2: fall}
)";

class ContentBuildTest : public EngineTest {
protected:
    // The folders member is declared further down but is initialized before this body runs. Adding
    // the directory here puts it in the options before EngineTest::SetUp is called.
    ContentBuildTest() { options.contentDirs.push_back(folders.generated); }

    // Both sources are written anew for each test, so a test may overwrite or delete them without
    // touching the next one.
    void SetUp() override {
        EngineTest::SetUp();
        writeContent("sheet.svg", sheetSource);
        writeContent("rig.rig", rigSource);
    }

    BuildReport build() const { return buildContent(folders, registeredSteps()); }

    const Folders folders{folder / "content", folder / "generated"};
};

TEST_F(ContentBuildTest, MakesAgainOnlyWhatChangedAndClearsUpAfterDeletedSources) {
    EXPECT_EQ(build().built, 2);
    EXPECT_EQ(build().built, 0);
    // Nothing hangs on the rig, so a change to it costs one step.
    writeContent("rig.rig", rigSource + std::string("simple: true"));
    EXPECT_EQ(build().built, 1);
    // A newline leaves the drawings as they were, yet the sheet counts as changed, and the rig is
    // made again with it.
    writeContent("sheet.svg", sheetSource + std::string("\n"));
    EXPECT_EQ(build().built, 2) << "the rig depends on its sheet";

    // An output that was deleted is made again although its source is unchanged. The rig would
    // follow its sheet, but its source is gone too, so only the sheet counts as built and the old
    // rig.cutout is removed.
    std::filesystem::remove(folders.generated / "sheet.sheet");
    std::filesystem::remove(folders.content / "rig.rig");
    EXPECT_EQ(build().built, 1);
    EXPECT_FALSE(std::filesystem::exists(folders.generated / "rig.cutout"));
}

TEST_F(ContentBuildTest, ReportsEachMistakeWithItsLineUntilItIsMended) {
    const std::string rig = "sheet: /sheet\nnodes: {post: {}}\n";
    for (const auto& [file, text, fault] : std::vector<std::array<std::string, 3>>{
             {"bad.rig", rig + "clips: {a: {keys: {0: {post: q1}}}}", "bad.rig:3: \"q1\" is not"},
             {"bad.rig", rig + "clips: {a: {base: {pole: r1}}}", "bad.rig:3: there is no node"},
             {"bad.rig", rig + "clips: {a: {base: {post: =hat}}}",
              "bad.rig:3: /sheet has no drawing"},
             {"bad.rig", "sheet: /sheet\nnodes: {a: {parent: a}}",
              "bad.rig:2: \"a\" hangs on itself"},
             {"bad.rig", "extends: /bad", "bad.rig:1: the rig extends itself"},
             {"bad.rig", rig + "...\nclips: {}", "bad.rig:3: the document ends here"},
             {"bad.svg", "<svg>\n<use id='a' href='#b'/></svg>", "bad.svg:2: nothing has the id"},
             {"bad.svg", "<svg>\n<g></svg>", "bad.svg:2"},
         }) {
        writeContent(file, text);
        EXPECT_THAT(build().errors, ElementsAre(HasSubstr(fault)));
        // The second build finds the sources unchanged and must still report the fault: a failed
        // step may not be taken for one that is up to date.
        EXPECT_EQ(build().errors.size(), 1u);
        // Without this the faulty file would still be there for the next case and for the last
        // check, which expects no errors.
        std::filesystem::remove(folders.content / file);
    }
    EXPECT_THAT(build().errors, IsEmpty());
}

TEST_F(ContentBuildTest, SheetsKeepTheSizesPivotsAndBordersOfTheirDrawings) {
    // The circle is centred on the left edge, so half of it falls outside and must come back in on
    // the right. The sample at 0.9 is at x = 36, which is 4 from the repeated centre at 40 and
    // well within the radius of 8.
    writeContent("tile.svg", R"(<svg data-texture="repeat" width="40" height="20">
        <circle cx="0" cy="10" r="8" fill="#F00"/></svg>)");
    ASSERT_THAT(build().errors, IsEmpty());

    // The flag is 60 by 40 with its pivot at the top left corner, so it reaches 0.6 to the right
    // and 0.4 down.
    const Rect flag = engine::load<engine::Sprite>("sheet#flag")->localRect();
    EXPECT_THAT(flag.min(), IsNear(Vec2(0, -0.4f), 0.01f));
    EXPECT_THAT(flag.max(), IsNear(Vec2(0.6f, 0), 0.01f));
    const auto panel = engine::load<engine::Sprite>("sheet#panel");
    // The size stays in drawing units even though the sheet has a density of 3.
    EXPECT_THAT(panel->rect.size(), IsNear(Vec2(40, 30), 1e-3f));
    // The drawing says "1 2 3 4": the second and fourth numbers change places in the sprite.
    EXPECT_EQ(panel->border, Vec4(1, 4, 3, 2));
    // This samples the very corner of the panel, where a blend with whatever lies beside it would
    // spoil the pure green.
    EXPECT_EQ(panel->texture->sample(panel->uvRect().min()), Color(0, 1, 0))
        << "edges are repeated";

    const auto tile = engine::load<engine::Texture>("tile");
    EXPECT_EQ(tile->size(), Vec2(40, 20));
    EXPECT_EQ(tile->sample({0.9f, 0.5f}), Color(1, 0, 0)) << "the circle wraps round";
}

/// Twice the area of a triangle, signed: positive when its corners go counter-clockwise.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    // The corners (0, 0), (1, 0) and (0, 1) give 1, for an area of a half. Corners in one line
    // give 0.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tells whether a point lies in one of the shape's triangles, which are stored as three indices
// each into uvs. A point on an edge counts as inside, so no gap opens between neighbours. The
// corners must go counter-clockwise: in a clockwise triangle the points within fail all three
// tests.
bool inside(const engine::Sprite::Shape& shape, Vec2 uv) {
    for (std::size_t first = 0; first < shape.triangles.size(); first += 3) {
        const Vec2 a = shape.uvs[shape.triangles[first]];
        const Vec2 b = shape.uvs[shape.triangles[first + 1]];
        const Vec2 c = shape.uvs[shape.triangles[first + 2]];
        if (turn(a, b, uv) >= 0.0f && turn(b, c, uv) >= 0.0f && turn(c, a, uv) >= 0.0f) {
            return true;
        }
    }
    return false;
}

TEST_F(ContentBuildTest, ALargeDrawingIsDrawnOnlyWhereItShowsSomething) {
    writeContent("round.svg", R"(<svg xmlns="http://www.w3.org/2000/svg">
        <path id="hill" d="M-100 0Q0 -150 100 0Z" fill="#6A5"/>
        <circle id="pebble" r="5" fill="#888"/></svg>)");
    ASSERT_THAT(build().errors, IsEmpty());

    const auto hill = engine::load<engine::Sprite>("round#hill");
    ASSERT_FALSE(hill->parts.empty());
    const engine::Sprite::Shape shape = hill->shape();
    const Rect texels = hill->textureRect();
    const Vec2 whole = hill->texture->size();
    // Corners are in texture coordinates from 0 to 1, so half of turn() is a share of the whole
    // texture, and multiplying by its size gives texels to compare with the sprite's own
    // rectangle.
    float covered = 0.0f;
    for (std::size_t first = 0; first < shape.triangles.size(); first += 3) {
        covered += turn(shape.uvs[shape.triangles[first]], shape.uvs[shape.triangles[first + 1]],
                        shape.uvs[shape.triangles[first + 2]]) *
                   0.5f * whole.x * whole.y;
    }
    // The curve's control point is at 150, so the hill rises to 75. A parabola fills two thirds of
    // its box, here 10000 of 15000, which leaves the triangles some slack below the limit of 0.8.
    EXPECT_LT(covered, 0.8f * texels.width * texels.height) << "the sky above the slopes";

    int inked = 0;
    // The half steps sample texel centres. Any alpha above zero counts as ink, so the faint rim of
    // the slopes must be covered as well.
    for (float y = texels.y + 0.5f; y < texels.yMax(); y += 1.0f) {
        for (float x = texels.x + 0.5f; x < texels.xMax(); x += 1.0f) {
            const Vec2 uv = Vec2(x, y) / whole;
            if (hill->texture->sample(uv).a > 0.0f) {
                ++inked;
                ASSERT_TRUE(inside(shape, uv)) << "ink at " << x << ", " << y << " is left out";
            }
        }
    }
    // With no ink at all the loop above would pass without testing anything.
    EXPECT_GT(inked, 0);
    EXPECT_TRUE(engine::load<engine::Sprite>("round#pebble")->parts.empty())
        << "too small to be worth it";
}

TEST_F(ContentBuildTest, ARigPlaysItsGroupsAtTheAuthoredPace) {
    ASSERT_THAT(build().errors, IsEmpty());
    spawn("{position: [0, 0, -10], components: [Camera]}");
    const auto controller = spawn<TBAnimationController>(
        "components: [TBAnimation: {_animData: /rig}, TBAnimationController]");
    const Ref<TBAnimation::Node> flag = controller->component<TBAnimation>()->findNode("flag");
    run(1.3f);
    EXPECT_EQ(controller->currentAnimName(), "idle");
    // The sway turns the flag about its own pivot, so its origin stays on top of the post at any
    // moment of the clip. That makes the result independent of the exact phase.
    EXPECT_THAT(flag->mat[3], IsNear(Vec2(0, 1), 1e-3f));

    controller->setCurrentGroup(2);
    // At 0.2 s the first key, due at 0.25 s, has not come, so the flag still shows its drawing. At
    // 0.54 s both keys have passed: the drawing is gone and the fall has ended.
    run(0.2f);
    EXPECT_EQ(flag->temporaryFrameIndex, 1);
    run(0.34f);
    EXPECT_EQ(flag->temporaryFrameIndex, 0);
    // Turning the post by -90 degrees carries the flag from (0, 1) to (1, 0), and y10 lifts it by
    // 0.1.
    EXPECT_THAT(flag->mat[3], IsNear(Vec2(1, 0.1f), 1e-3f));
}

TEST_F(ContentBuildTest, AFrontPartKeepsOnlyTheNodesItShowsAndThoseTheyHangFrom) {
    writeContent("flag front.rig", "extends: /rig\nshow: [flag]");
    writeContent("post front.rig", "extends: /rig\nshow: [post]");
    ASSERT_THAT(build().errors, IsEmpty());
    // The flag hangs from the post, so showing the flag keeps both, while showing the post drops
    // the flag. The comparison also fixes the order, parent first.
    for (const auto& [rig, nodes] :
         {std::pair{"flag front", std::vector<std::string>{"post", "flag"}},
          {"post front", {"post"}}}) {
        std::vector<std::string> names;
        for (const TBData::NodeData& node : engine::load<TBAnimData>(rig)->AnimInfo()->nodes) {
            names.push_back(node.name);
        }
        EXPECT_EQ(names, nodes) << rig;
    }
}

TEST_F(ContentBuildTest, TheCheckFindsWhatLeadsNowhere) {
    ASSERT_THAT(build().errors, IsEmpty());
    writeContent("Common.bank", "Door_Open: {play: door}");
    writeContent("Localization/strings.yaml", "{type: NVLocalizationStrings, keys: [menu/play]}");
    // Each line holds at least one mistake beside things that are right: Door_Open is in the bank,
    // and the rig does have clips, but none called slam. The last line earns three faults, two of
    // them from menu/quit, which is neither a text nor a node of the rig.
    writeContent("door.yaml", R"(components:
  - TBAnimation: {_animData: /rig, colour: 1}
  - AKTBSound: {infos: [{id: slam, eventList: [{id: Door_Open}, {id: Door_Shut}]}]}
  - TBNodeFollower: {anim: self, nodeName: menu/quit, tr: /nowhere})");
    // Two points make two coins, against the coinCount of 3 given below.
    writeContent("level.yaml", "components: [KXMap, KXMapCoins: {points: [[0, 0], [1, 0]]}]");
    writeContent("level ref.yaml", "{type: KXMapReference, map: /level}");
    writeContent(
        "levels.yaml",
        "type: KXMapData\nlevels: [worlds: [levels: [{referencePath: level ref, coinCount: 3}]]]");
    endRuntime();

    const CheckReport report = checkContent(folders);
    EXPECT_THAT(report.faults,
                UnorderedElementsAre(HasSubstr("door.yaml:2"), HasSubstr("/nowhere"),
                                     HasSubstr("door.yaml:3: there is no clip \"slam\""),
                                     HasSubstr("door.yaml:3: no bank has the event \"Door_Shut\""),
                                     HasSubstr("door.yaml:4: there is no text \"menu/quit\""),
                                     HasSubstr("door.yaml:4: there is no node"),
                                     HasSubstr("levels.yaml:2: coinCount is 3, but level has 2")));
    EXPECT_THAT(report.unusedTypes, ::testing::Contains("TBNodeChild"));
    EXPECT_THAT(report.unusedTypes, ::testing::Not(::testing::Contains("TBAnimation")));
}

TEST_F(ContentBuildTest, TheCheckNamesAGroundKindThatNoFootstepIsChosenBy) {
    writeContent("Common.bank", "Step: {play: soft, by: Ground, cases: {wood: hollow}}");
    writeContent("planks.yaml", "{type: TM2GroundType, kind: wood}");
    // The kind differs from the bank's case only in its capital letter, and that is enough for a
    // fault. The planks, spelt "wood", pass.
    writeContent("crate.yaml", R"(components:
  - Body: {kind: Kinematic}
  - TM2Ground: {type: {type: TM2GroundType, kind: Wood}})");
    endRuntime();

    EXPECT_THAT(checkContent(folders).faults,
                ElementsAre(HasSubstr(
                    R"(crate.yaml:3: no switch of a bank has a case for the ground kind "Wood")")));
}

TEST_F(ContentBuildTest, TheCheckNamesAnAreaInWhichAnEnemyStrikesAtAHeroItCannotTouch) {
    // Half the hero's width, 0.4, adds to the reach of the jaws. That reach is the collider's
    // offset of 0.7 plus half its size, 0.3, times the scale of 1.5, which gives 1.5 and so 1.9 in
    // all. The target areas are not scaled: the first reaches 2 and is a fault, while the second
    // stops at exactly 1.9 and passes.
    writeContent("hero.yaml", "components: [KXCharacter2, BoxCollider: {size: [0.8, 1.4]}]");
    // The jaws reach 1.5 ahead, and a hero within 1.9.
    writeContent("snapper.yaml", R"(scale: 1.5
components:
  - NVAttackSelectorAI:
      attacks:
        - {weight: 1, attack: snap, targetArea: [0, -1, 2, 2]}
        - {weight: 1, attack: snap, targetArea: [0, -1, 1.9, 2]}
  - KXWCMeleeAttackWithNotifier: {id: snap, attackCol: jaws}
children:
  - {id: jaws, components: [BoxCollider: {trigger: true, size: [0.6, 0.4], offset: [0.7, 0.3]}]})");
    endRuntime();

    EXPECT_THAT(checkContent(folders).faults,
                ElementsAre(HasSubstr("snapper.yaml:5: the area reaches 2 ahead, but "
                                      "KXWCMeleeAttackWithNotifier touches the hero only within "
                                      "1.90")));
}

TEST_F(ContentBuildTest, TheCheckNamesACheckpointThatARunningHeroReachesWhileItIsIgnored) {
    // He walks at 5 and runs at 6: a checkpoint 30 units on is reached 5 s later.
    writeContent("hero.yaml",
                 "components: [KXCharacter2, KXGameCharacterToCharacter2: {walkSpeed: 5}]");
    writeContent("lantern.yaml", "components: [KXMapCheckpoint]");
    // From the start at 2 to 31 is 29 units, or 4.8 s, too soon; the next 31 units take 5.2 s and
    // pass. The index of 20000 puts the checkpoint at 100 behind the one at 120, so the hero is
    // timed running back 20 units, in 3.3 s.
    writeContent("level.yaml", R"(components: [KXMap: {ballSpawn: [2, 0]}]
children:
  - {include: /lantern, position: [31, 0]}
  - {include: /lantern, position: [62, 4]}
  - {include: /lantern, position: [100, 0], set: {KXMapCheckpoint: {index: 20000}}}
  - {include: /lantern, position: [120, 0]})");
    endRuntime();

    EXPECT_THAT(
        checkContent(folders).faults,
        UnorderedElementsAre(
            HasSubstr("level.yaml:3: a hero running at 6 m/s reaches the checkpoint at (31, 0) "
                      "4.8 s after the start (2, 0)"),
            // It counts after the last one.
            HasSubstr("level.yaml:5: a hero running at 6 m/s reaches the checkpoint at (100, 0) "
                      "3.3 s after the checkpoint at (120, 0)")));
}

TEST_F(ContentBuildTest, TheCheckNamesACheckpointReachedTooSoonAfterADreamGateReturnsTheHero) {
    // He runs at 6: 30 units take 5 s. A gate returns him 5 units behind it, unless it is flipped.
    writeContent("hero.yaml",
                 "components: [KXCharacter2, KXGameCharacterToCharacter2: {walkSpeed: 5}]");
    writeContent("lantern.yaml", "components: [KXMapCheckpoint]");
    writeContent("gate.yaml", "components: [KXBlurpingBeauty: {useless: false}]");
    // Only the distance along x counts. The win at the first gate returns the hero to 70 + 4 = 74,
    // 26 units before the checkpoint at 100, which takes 4.3 s whatever the height. The flipped
    // gate returns him to 95, in front of it, and 5 units take 0.8 s. Were the useless gate
    // counted, its return at 30 would add a fault for the checkpoint at 40.
    writeContent("level.yaml", R"(components: [KXMap: {ballSpawn: [0, 0]}]
children:
  - {include: /lantern, position: [40, 0]}
  - {include: /lantern, position: [100, 0]}
  - include: /gate
    position: [70, 5]
    set: {KXBlurpingBeauty: {hasSuccessPos: true, successSpawnPos: [4, 0]}}
  - {include: /gate, position: [90, 5], set: {KXBlurpingBeauty: {level: 1, flipped: true}}}
  - {include: /gate, position: [130, 5], set: {KXBlurpingBeauty: {level: 2}}}
  - {include: /gate, position: [35, 0], set: {KXBlurpingBeauty: {useless: true}}})");
    endRuntime();

    // The first gate's other return, at 65, is far enough; nothing follows the third's, and the
    // last leads nowhere.
    EXPECT_THAT(
        checkContent(folders).faults,
        UnorderedElementsAre(
            HasSubstr("level.yaml:4: a hero running at 6 m/s reaches the checkpoint at (100, 0) "
                      "4.3 s after where sublevel 0 returns him after a win (74, 5)"),
            HasSubstr("level.yaml:4: a hero running at 6 m/s reaches the checkpoint at (100, 0) "
                      "0.8 s after where sublevel 1 returns him (95, 5)")));
}

TEST_F(ContentBuildTest, TheCheckNamesAStartOutsideEveryCameraArea) {
    writeContent("lantern.yaml", "components: [KXMapCheckpoint]");
    writeContent("area.yaml",
                 "components: [KXCameraModifier: {points: [[0, 0], [0, 10], [40, 10], [40, 0]]}]");
    // The testers' start is 8 before the exit and 2 above it.
    writeContent("level.yaml", R"(components: [KXMap: {ballSpawn: [-1, 1], exitPoint: [50, 1]}]
children:
  - {include: /area, position: [-4, -2]}
  - {include: /area, position: [40, -2], rotation: 90}
  - {include: /lantern, position: [30, 1]}
  - {include: /lantern, position: [45, 1]})");
    endRuntime();

    // The first area spans x from -4 to 36. The second is turned by 90 degrees, so its height of
    // 10 lies along x and it spans 30 to 40. Both 42 and 45 are therefore outside. If the rotation
    // were ignored, it would span 40 to 80 and neither place would be named.
    EXPECT_THAT(
        checkContent(folders).faults,
        UnorderedElementsAre(
            HasSubstr("level.yaml:6: the checkpoint at (45, 1) lies outside every camera area"),
            HasSubstr("level.yaml: the testers' start near the exit (42, 3) lies outside every "
                      "camera area")));
}

TEST_F(ContentBuildTest, TheCheckNamesADriftingPictureThatWrapsWhileItIsSeen) {
    // A picture 10 across, stretched for the long one, which only half says so.
    writeContent("cloud.yaml", R"(components: [SBMoveForever: {xvel: -1, width: 10}]
children:
  - {id: picture, components: [MeshRenderer: {mesh: {type: Mesh, bounds: {size: [10, 2, 0]}}}]})");
    // The width is compared in the mover's own space, before its scale: the picture is 10 x 3 = 30
    // there, and 15 is what is left after the scale of 0.5.
    writeContent("long.yaml", R"(scale: 0.5
components: [SBMoveForever: {xvel: -1, width: 15}]
children:
  - {scale: [3, 1, 1], components: [MeshRenderer: {mesh: {type: Mesh, bounds: {size: [10, 2, 0]}}}]})");
    // Scaling the whole cloud shrinks picture and width alike, so this one passes.
    writeContent("puff.yaml", "{include: /cloud, scale: 0.5}");
    endRuntime();

    EXPECT_THAT(
        checkContent(folders).faults,
        ElementsAre(HasSubstr(
            "long.yaml: long is 30.0 wide, but its width is 15: it wraps while it is still seen")));
}

TEST_F(ContentBuildTest, TheCheckFindsAStoryVideoThatTheBookCannotTitle) {
    writeContent("Localization/strings.yaml",
                 "{type: NVLocalizationStrings, keys: [story/entrance, story/w1_1/start]}");
    writeContent("level.yaml", "components: [KXMap]");
    writeContent("level ref.yaml", "{type: KXMapReference, map: /level}");
    writeContent("credits ref.yaml", "{type: KXMapReference, map: /level}");
    // The opening video and dawn.mp4 have their texts, story/entrance and story/w1_1/start. The
    // cinematic level has no video file, so its fault names it by its place, the second level of
    // the first world.
    writeContent("levels.yaml", R"(type: KXMapData
levels:
  - PreVideo: opening.mp4
    worlds:
      - levels:
          - {referencePath: level ref, PreVideo: dawn.mp4, PostVideo: dusk.mp4}
          - {referencePath: credits ref, modes: [Cinematic]}
)");
    endRuntime();

    const CheckReport report = checkContent(folders);
    EXPECT_THAT(
        report.faults,
        UnorderedElementsAre(
            HasSubstr(R"(levels.yaml:6: the story book has no title for "dusk.mp4": there is no )"
                      R"(text "story/w1_1/end")"),
            HasSubstr(R"(levels.yaml:7: the story book has no title for "W1L2": there is no )"
                      R"(text "story/credits")")));
}

TEST_F(ContentBuildTest, TheCheckReportsAFileThatGoesOnAfterItsDocumentAndWhatThatBreaks) {
    // The level counts a character's coins by the tuning file, which loses its values.
    writeContent("Shared/GameValues.yaml", "type: KXGameValues\n---\ngamePlayCoinPerMonster: 2");
    writeContent("level.yaml", "components: [KXMap, KXGameCharacter]");
    writeContent("level ref.yaml", "{type: KXMapReference, map: /level}");
    writeContent(
        "levels.yaml",
        "type: KXMapData\nlevels: [worlds: [levels: [{referencePath: level ref, coinCount: 2}]]]");
    endRuntime();

    const CheckReport report = checkContent(folders);
    EXPECT_THAT(report.faults,
                ElementsAre(HasSubstr("Shared/GameValues.yaml:2: a second document starts here"),
                            HasSubstr("the asset \"Shared/GameValues\" is missing")));
    // The sheet and the rig are not counted, but the tuning file is, although it could not be
    // read.
    EXPECT_EQ(report.files, 4);
}

TEST_F(ContentBuildTest, TheCheckCompilesEveryShaderAndNamesThoseThatDoNot) {
    writeContent("Shaders/Glow.shader",
                 "@name Glow\n@fragment\nvoid main() { o_color = v_color; }");
    writeContent("Shaders/Broken.shader", "@name Broken\n@vertex\nvoid main() { place(a_place); }");
    endRuntime();

    // The compiler names the line in the file.
    EXPECT_THAT(checkContent(folders).faults,
                ElementsAre(::testing::AllOf(
                    HasSubstr("Shaders/Broken.shader: the shader Broken does not compile"),
                    HasSubstr("0:3("))));
}

}  // namespace
}  // namespace quillon::pipeline
