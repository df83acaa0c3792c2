/*
 * Plays short levels that each hold one kind of creature and follows what it does to the hero over
 * time. A test first writes the creature's template, then plays a level whose spawner names a
 * position, places the hero and steps time up to the moments that matter. The templates build on
 * the figure from EnemyTest's SetUp, so their animation is blank and the timing comes from the
 * creatures' code and settings. Several tests end in a reload of the level, after which objects
 * have to be looked up again.
 */
#include "animation/controllers/cutout_controller.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "enemies/creatures/burping_beauty.hpp"
#include "enemies/creatures/deer_stone.hpp"
#include "enemies/creatures/dragon_hole.hpp"
#include "enemies/creatures/frog.hpp"
#include "enemy_test.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"

namespace quillon {
namespace {

class CreaturesTest : public EnemyTest {
protected:
    // The rest follows on a new line, so it must consist of top-level YAML keys. Call this before
    // playLevel(), whose spawners need the template.
    void writeCreature(const std::string& name, std::string_view rest) {
        writeContent("Quillon/map templates/" + name + ".yaml",
                     fmt::format("include: /figure\n{}", rest));
    }

    void writeGate() {
        writeCreature("blurping beauty",
                      "components: [CircleCollider: {trigger: true, offset: [0, 1]}, "
                      "KXBlurpingBeautyBody: {controller: self}]");
    }

    static bool hasControl() { return context().GrowthManager()->ingameEnabled(); }
};

TEST_F(CreaturesTest, AFrogKillsTheHeroDragsHimInAndTheLevelReloads) {
    writeCreature("frog", R"(
layer: creatures
components: [KXFrog: {body: self, tongue: self, tongueRoot: tongue, catchTongueTipPos: [1, 0]}]
children: [id: tongue])");
    playLevel("  - components: [KXFrogSpawner: {pos: [8, 0]}]");
    const Ref<KXCharacter2> victim = hero();
    Vec3 swallowedAt;
    // Notes where the hero is at the moment he is swallowed, since the reload that follows takes
    // him away.
    find<KXFrog>().onCatchCharacter = [&](KXCharacter2& caught) {
        swallowedAt = caught.bottomPos();
    };
    placeHero({6, 0});
    // The hero stands 2 units from the frog. After 0.08 s he is still free; by 0.28 s the tongue
    // has him and his physics is off; by 0.68 s he has been swallowed at the frog's x = 8.
    play(0.08f);
    EXPECT_TRUE(victim->rb().simulated());
    play(0.2f);
    EXPECT_FALSE(victim->rb().simulated());
    play(0.4f);
    EXPECT_THAT(swallowedAt, IsNear(Vec2(8, 1), 1e-3f));
    EXPECT_NEAR(victim->localScale().y, 0.7f, 1e-3f);
    EXPECT_TRUE(runUntilReloaded());
}

TEST_F(CreaturesTest, ADragonKillsMushroomsAndEatsTheHeroOnlyWhileItIsOut) {
    writeContent("Quillon/Common/zmaterial.yaml", "type: Material");
    writeContent("Shared/CustomMeshes/MD.yaml", "{type: CustomMeshData, meshList: [mesh: {}]}");
    writeCreature("dragon_hole",
                  "set: {groups: {idleAnimIndex: -1}}\ncomponents: [KXDragonHoleBody: {anim: self, "
                  "loopAnims: [0, 1], colliderArea: [-1, 0, 2, 2]}]");
    playLevel("  - components: [KXDragonHoleSpawner: {pos: [8, 0], initialOpenTime: 5}]");
    KXGameValues::Shared()->holeDragonOpenTime = 3;  // Longer than its opening clip.
    auto& dragon = find<KXDragonHoleBody>();
    // Answers whether a new mushroom is still alive 0.1 s later; a killed one is told by an age
    // that is no longer finite.
    const auto growMushroom = [&] {
        const auto mushroom =
            context().GrowthManager()->growMushroom({8.5f, 0}, {8.5f, 1}, map().rb, {0, 1}, 0);
        play(0.1f);
        return std::isfinite(mushroom->age());
    };
    // The dragon starts out of its hole, with 5 s of initial open time, so this mushroom must die.
    // The same call succeeds once the dragon is inside.
    EXPECT_FALSE(growMushroom());

    ASSERT_TRUE(runUntil([&] { return dragon.state() == KXDragonHoleBody::State::inside; }));
    EXPECT_TRUE(growMushroom());
    placeHero({6.8f, 0});
    // Standing beside the hidden dragon for 1.5 s does no harm. He is not moved again, so he is
    // caught because the dragon comes out.
    play(1.5f);
    EXPECT_TRUE(hero().rb().simulated());
    ASSERT_TRUE(
        runUntil([&] { return dragon.state() == KXDragonHoleBody::State::chewingCharacter; }));
    EXPECT_THAT(hero().location(), IsNear(Vec2(7.96f, 1.1f), 0.01f));
    EXPECT_TRUE(runUntilReloaded());
}

TEST_F(CreaturesTest, ADreamGateTakesTheControlsAndThenAsksForItsSublevel) {
    writeGate();
    playLevel("  - components: [KXBlurpingBeauty: {pos: [8, 0], level: 2}]");
    std::optional<int> sublevel;
    // Clears the map's own listeners, so that the request is recorded here and not carried out.
    map().enteringSubLevel.clear();
    map().enteringSubLevel.add([&](KXMap&, int index, bool) { sublevel = index; });
    placeHero({8.5f, 0});
    // The order matters: at 2.5 s the controls are gone but nothing has been asked for, and the
    // request falls within the next 0.2 s.
    play(2.5f);
    EXPECT_FALSE(hasControl());
    EXPECT_FALSE(sublevel);
    play(0.2f);
    EXPECT_EQ(sublevel, 2);
    // Five units to the left of the gate at x = 8.
    EXPECT_EQ(find<KXBlurpingBeauty>().normalSpawnPos(), Vec2(3, 0));
}

TEST_F(CreaturesTest, AUselessGateLetsGoAndCanSwallowAgain) {
    writeGate();
    playLevel("  - components: [KXBlurpingBeauty: {pos: [8, 0], useless: true}]");
    // The controls are still taken at 1.9 s and back at 2.2 s. The hero then spends a second away
    // from the gate, so that the second round begins with a fresh entry.
    for (int meal = 0; meal < 2; ++meal) {
        placeHero({8.5f, 0});
        play(1.9f);
        EXPECT_FALSE(hasControl());
        play(0.3f);
        EXPECT_TRUE(hasControl());
        placeHero({0, 0});
        play(1);
    }
}

TEST_F(CreaturesTest, ASpiritIsLostOnAHitDeliveredToItsStoneAndStaysSoAfterALostLife) {
    writeCreature("deer spirit",
                  "components: [CircleCollider: {trigger: true}, KXDeerSpirit: {spring: 1}]");
    writeCreature(
        "deer stone",
        "components: [BoxCollider: {trigger: true, size: [2, 8]}, Trigger2DEnterExitNotifier]");
    playLevel(
        "  - components: [KXDeerStone: {pos: [4, 1]}, KXDeerStone: {type: Stone, pos: [20, 0]}]");
    auto& spirit = find<KXDeerSpirit>();
    // Touching the spirit at (4, 1) makes it follow. With the hero at (10, 0) it comes to rest 1.5
    // behind him and 2 above.
    placeHero({4, 0});
    play(0.2f);
    placeHero({10, 0});
    play(2);
    EXPECT_THAT(spirit.transform().position(), IsNear(Vec2(8.5f, 2), 0.2f));
    // Losing health sends the spirit back to its starting place, from which he has to fetch it
    // again.
    hero().setHealth(2);
    play(1);
    EXPECT_THAT(spirit.transform().position(), IsNear(Vec2(4, 1), 1e-3f));

    placeHero({4, 0});
    play(0.2f);
    // The stone's box spans x from 19 to 21. With the hero at 22, a spirit trailing by 1.5 settles
    // at 20.5, inside it.
    placeHero({22, 0});
    ASSERT_TRUE(runUntil([&] { return !spirit.object().isActive(); }));

    // The checkpoint is reached after the delivery and before the death, so the reloaded level
    // must still know of it.
    map().checkPointReached(nullptr);
    hero().handleDamage(99);
    ASSERT_TRUE(runUntilReloaded());
    // Looked up anew, because `spirit` refers to an object of the level before the reload.
    EXPECT_FALSE(find<KXDeerSpirit>().object().isActive());
    for (const Ref<KXDeerStone>& stone : map().componentsInChildren<KXDeerStone>()) {
        EXPECT_TRUE(stone->taken);
    }
}

}  // namespace
}  // namespace quillon
