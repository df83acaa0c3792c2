/*
 * Plays small levels written in YAML and checks how terrain and background objects behave in the
 * running game. A test loads its level, finds or spawns the objects it needs, and prods them with
 * messages, a key press or a placed hero. It then lets game time pass before it looks at
 * positions, colours or clips.
 */
#include "animation/cutout/animation.hpp"
#include "animation/sound/ground_switch.hpp"
#include "engine/input/inject.hpp"
#include "engine/render/screen.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"
#include "terrain/background/animals.hpp"
#include "terrain/background/background_group.hpp"
#include "terrain/background/mass_color_change.hpp"
#include "terrain/background/runtime_item_list.hpp"
#include "terrain/polygon/layer.hpp"

namespace quillon {
namespace {

using engine::input::Key;

constexpr std::string_view wood = "background: {layout: /Quillon/Backgrounds/wood}";

using TerrainInLevelTest = GameTest;

TEST_F(TerrainInLevelTest, TheHeroWalksOverAConcaveOutlineAtAnEvenPace) {
    playLevel(R"(
  - include: /Quillon/Terrain/rock
    set: {KXLayer: {points: [[-2, 2], [-2, 5], [3, 5], [6, 4.4], [9, 5], [12, 5], [30, 5], [30, 2]]}})");
    placeHero({0, 5.1f});
    engine::input::inject::key(Key::Right, true);
    play(0.6f);
    // Each tenth of a second must bring more than 0.4 units, also in the dip from x 3 to 9, where
    // the outline falls to 4.4. A failed ASSERT leaves the test, so a stuck hero can't keep this
    // loop going for ever.
    while (heroPosition().x < 14) {
        const float before = heroPosition().x;
        play(0.1f);
        ASSERT_GT(heroPosition().x - before, 0.4f) << "snagged at " << before;
    }
    EXPECT_NEAR(heroPosition().y, 5, 0.1f);
    EXPECT_EQ(hero().groundSwitch->lastGroundType->type, "stone");
}

TEST_F(TerrainInLevelTest, ALedgeCarriesTheHeroOnItsOutline) {
    playLevel(R"(
  - include: /Quillon/Terrain/branch
    set: {KXLayer: {points: [[-2, 4], [0, 4], [2, 4, Empty]]}})");
    placeHero({0, 4.5f});
    play(1.5f);
    EXPECT_NEAR(heroPosition().y, 4, 0.1f);
}

TEST_F(TerrainInLevelTest, AColourChangeBlendsTerrainAndTurnsBackHalfWay) {
    playLevel("  - components: [KXMassColorChange: {initialSet: 0}]", wood);
    RuntimeItemList& items = *map().runtimeBackgroundItemList;
    KXLayer& ground = *spawn<KXLayer>("include: /Quillon/Terrain/meadow");
    items.background.customObjects.objects = {ground};
    items.initialize(0);
    map().background.colorSets[1].customObjectColors = {Color::white()};
    std::vector<int> announced;
    items.onBackgroundChange.add([&](int set, float) { announced.push_back(set); });

    send(&find<KXMassColorChange>(), 1);
    play(1.5f);
    // Half way from 0.5 to white's 1 is 0.75. Turned back there, the blend starts from the colour
    // it has reached, and another 1.5 s bring it half way from 0.75 to 0.5, which is 0.625.
    EXPECT_NEAR(ground.color.r, 0.75f, 0.01f);
    send(&find<KXMassColorChange>(), 0);
    play(1.5f);
    EXPECT_NEAR(ground.color.r, 0.625f, 0.01f);
    EXPECT_THAT(announced, testing::ElementsAre(1, 0));
}

TEST_F(TerrainInLevelTest, NodesRefuseABackgroundThatDoesNotSuitThem) {
    playLevel();
    map().background = {};
    map().runtimeBackgroundItemList = nullptr;
    expectError("for KXMassColorChange (1.0, 2.5) is to be used");
    expectError("is not equal to map's background id");
    const auto nodes = spawn(R"(components: [KXMassColorChange: {pos: [1, 2.5]},
        KXBackgroundGroup: {background: /Quillon/Backgrounds/wood_items}])");
    for (const Ref<KXMapModifier>& node : nodes->components<KXMapModifier>()) {
        EXPECT_ANY_THROW(node->init(map()));
    }
}

TEST_F(TerrainInLevelTest, AGroupFadesOutAndComesBackFromHidden) {
    playLevel(R"(
  - components:
      - KXBackgroundGroup:
          background: /Quillon/Backgrounds/wood_items
          color: [1, 1, 1, 0.5]
          items: [{id: 1054, color: [1, 1, 1, 0.8]}])",
              wood);
    using In = KXBackgroundGroup::In;
    KXBackgroundGroup* group = &find<KXBackgroundGroup>();
    const auto item = send(group, In::GetTransform)
                          .asObject<engine::Transform>()
                          ->componentInChildren<SBItemInterface>();
    send(group, In::FadeOut);
    play(0.16f);
    // The item shows the group's alpha times its own, 0.5 * 0.8 = 0.4; after 0.16 s of fading
    // about half of that is left.
    EXPECT_NEAR(item->getColor().a, 0.2f, 0.03f);
    play(0.2f);
    send(group, In::Hide);
    send(group, In::FadeIn);
    play(0.4f);
    EXPECT_TRUE(item->Tr()->object().isActive());
    EXPECT_FLOAT_EQ(item->getColor().a, 0.4f);

    // The new colour takes the place of the group's own, its alpha of 0.5 included, while the
    // item's factor stays: 1 * 0.8 = 0.8.
    send(group, 9, Color::black());
    EXPECT_EQ(item->getColor(), Color(0, 0, 0, 0.8f));
}

TEST_F(TerrainInLevelTest, ACrowStartledInMidTurnFliesOffAndIsDestroyed) {
    constexpr int turnClip = 3;
    constexpr int flightClip = 5;
    playLevel("  - {include: /Quillon/Scenery/crow, position: [5, 0]}",
              "boundaries: [-10, -5, 40, 15]");
    const Ref<KXBackgroundCrow> crow = find<KXBackgroundCrow>();
    // A short wait brings the turn on soon. The hero is placed only once that clip is playing,
    // since the test is about a crow startled during it.
    crow->waitingTime = 0.2f;
    ASSERT_TRUE(runUntil([&] { return crow->anim->currentStateId() == turnClip; }));

    placeHero({4, 0.1f});
    ASSERT_TRUE(runUntil([&] { return crow->anim->currentStateId() == flightClip; }, 1));
    const Vec3 start = crow->transform().position();
    play(1);
    EXPECT_THAT(crow->transform().position() - start, IsNear(Vec3(-2, 1, 0.5f), 0.06f));
    // The reference turns false once the crow is destroyed.
    EXPECT_TRUE(runUntil([&] { return !crow; }, 20));
}

TEST_F(TerrainInLevelTest, ADeerActsAtItsIntervalOfGameTime) {
    playLevel("  - {include: /Quillon/Scenery/deer, set: {KXBackgroundCow: {waitingTime: 4}}}");
    int actions = 0;
    // Clip 0 is not counted. At an interval of 4 s, a play of 8.5 s holds the actions at 4 and 8.
    find<KXBackgroundCow>().anim->animStarted.add([&](int clip) { actions += clip > 0 ? 1 : 0; });
    play(8.5f);
    EXPECT_EQ(actions, 2);
    // At scale 0 game time stands still while run goes on, so no further action may come.
    engine::time::setScale(0);
    run(5);
    EXPECT_EQ(actions, 2);
}

TEST_F(TerrainInLevelTest, EachWorldsBackgroundStaysWithinItsOverdraw) {
    options.windowSize = {320, 180};
    for (const char* world : {"wood", "marsh"}) {
        playLevel({}, fmt::format("background: {{layout: /Quillon/Backgrounds/{}}}", world));
        ASSERT_TRUE(runUntilCurtainHasGone());
        EXPECT_LT(engine::screen::measureOverdraw(), 2.8f) << world;
    }
}

TEST_F(TerrainInLevelTest, AGroupIsHungOnABlockBeforeOrAfterItIsBuilt) {
    using In = KXBackgroundGroup::In;
    playLevel({}, wood);
    engine::Transform& block = spawn("{position: [3, 0], components: [KXMapObject]}")->transform();
    engine::Transform& bare = spawn("position: [9, 9]")->transform();
    const auto group = spawn<KXBackgroundGroup>(R"(components: [KXBackgroundGroup:
        {pos: [1, 0], background: /Quillon/Backgrounds/wood_items, items: [{id: 1054}]}])");

    // Before init, a parent without KXMapObject is refused, while the block, which has one, is
    // accepted.
    EXPECT_THROW(send(group, In::SetParent, bare), std::logic_error);
    send(group, In::SetParent, block);
    group->init(map());
    const auto built = send(group, In::GetTransform).asObject<engine::Transform>();
    // Once the group is built, the bare object is accepted too. The group keeps its place in the
    // world: the block's 3 plus the 1 from pos gives x = 4, although the new parent stands at (9,
    // 9).
    send(group, In::SetParent, bare);
    EXPECT_EQ(built->parent(), &bare);
    EXPECT_THAT(built->position(), IsNear(Vec2(4, 0), 0.001f));
}

}  // namespace
}  // namespace quillon
