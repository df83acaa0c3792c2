/*
 * Sends the hero along by everything other than his own legs: ropes, rivers, mounts, trampolines,
 * mushrooms and walks to a chosen point. The tests check how each ride takes hold of him, what it
 * does to his speed, and that he gets his own controls, body and pose back when it ends. Rides on
 * a mount start through climbOn, which returns with Right still held down. The other tests call
 * enter themselves and then steer with keys or direct calls.
 */
#include "animation/controllers/animation_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "characters/actions/river_slider.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/mounts/mount.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/mushrooms/auto_mushroom.hpp"
#include "characters/mushrooms/mushroom_jumper.hpp"
#include "characters/player/cliff_handler.hpp"
#include "engine/audio/audio.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "support/game/hero_test.hpp"

namespace quillon {

namespace {

class HeroTravelTest : public HeroTest {
protected:
    static KXBaseControl& controls() { return *context().GrowthManager(); }

    NVWCMount& climbOn(std::string_view mount, std::vector<std::string> things) {
        // The name goes unquoted into the YAML, so a caller may append more settings to it, as the
        // test of shared health does with its flag.
        things.push_back(fmt::format("{{include: /Quillon/Mounts/{}, position: [3, 0]}}", mount));
        enter(things);
        // He walks into the mount at x = 3 and gets on. The key stays pressed, so a test that
        // wants him to stop has to release it.
        press(Key::Right);
        EXPECT_TRUE(runUntil([] { return hero().rider->activeAction(); }, 1));
        return *engine::findComponent<NVWCMount>();
    }
};

TEST_F(HeroTravelTest, HeWalksPastARopeButGrabsItInAJumpClimbsAndLeapsOff) {
    enter({floor(), "{include: /Quillon/Mechanics/rope, position: [3, 8.4]}"});
    press(Key::Right);
    play(1);
    release(Key::Right);
    EXPECT_FALSE(hero().climbing());
    EXPECT_GT(position().x, 5);

    play(2);
    press(Key::Left);
    tap(Key::Space);
    ASSERT_TRUE(runUntil([] { return hero().climbing(); }, 1));
    release(Key::Left);
    play(2);
    // Taken after two seconds, when the swing from grabbing the rope has died down. The heights
    // below are relative to it.
    const float grabbed = position().y;
    press(Key::Down);
    play(0.5f);
    release(Key::Down);
    EXPECT_NEAR(position().y - grabbed, -2.2f, 0.4f);
    press(Key::Up);
    play(0.3f);
    release(Key::Up);
    // Down and up go at about the same pace, 4.4 a second: 0.5 seconds down gives -2.2, and 0.3
    // seconds up brings that to about -0.9.
    EXPECT_NEAR(position().y - grabbed, -0.9f, 0.4f);
    EXPECT_EQ(hero().animController().currentAnimName(), "climb");

    play(0.3f);
    // Without a direction key he lets go, rises and falls back onto the same rope. Later, with
    // Right held, the jump carries him clear of it.
    tap(Key::Space);
    play(0.26f);
    EXPECT_FALSE(hero().climbing());
    ASSERT_TRUE(runUntil([] { return hero().climbing(); }, 2));
    play(0.5f);
    press(Key::Right);
    runFrames(2);
    tap(Key::Space);
    ASSERT_TRUE(land());
    EXPECT_GT(position().x, 9);
    // The rope may tilt him, so he has to be upright again after landing.
    EXPECT_NEAR(engine::deltaAngle(0, hero().rb().rotation()), 0, 1);
}

TEST_F(HeroTravelTest, ARiverCarriesHimUntilHeJumpsOut) {
    enter({floor(), "{include: /Quillon/Mechanics/river, position: [1, 3.5]}"});
    place({3, 5});
    ASSERT_TRUE(runUntil([] { return hero().riverSlider->activeAction(); }, 1));
    play(0.6f);
    EXPECT_GT(position().x, 4);
    tap(Key::Space);
    // The leap has the speed of a jump from the ground, though no mushroom grows for it.
    EXPECT_NEAR(hero().velocity().y, 16.5f, 0.01f);
    runFrames(3);
    EXPECT_FALSE(hero().riverSlider->activeAction());
    EXPECT_TRUE(mushrooms().empty());
}

TEST_F(HeroTravelTest, HeRidesTheHareInItsPoseUntilADoorwayPutsHimDown) {
    NVWCMount& hare =
        climbOn("hare", {floor(), "{include: /Quillon/Mounts/dismount, position: [30, 0]}"});
    play(0.6f);
    // The hare is faster than his own walking speed of 6.
    EXPECT_NEAR(hare.rb().velocity().x, 9, 0.2f);
    tap(Key::Space);
    play(0.5f);
    EXPECT_GT(hero().worldBottomPos().y, 4);

    ASSERT_TRUE(runUntil([] { return !hero().rider->activeAction(); }));
    // Right is still held, so he walks on by himself while the hare stays behind near the doorway
    // at x = 30.
    play(1.5f);
    EXPECT_EQ(hero().health(), 3);
    EXPECT_GT(position().x, 34);
    EXPECT_EQ(hero().animController().currentAnimName(), "walk");
    EXPECT_NEAR(hare.rb().position().x, 30, 1.5f);
}

TEST_F(HeroTravelTest, LetGoOfTheStickAsTheRideEndsHeStillComesDownOnTheGround) {
    NVWCMount& hare =
        climbOn("hare", {floor(), "{include: /Quillon/Mounts/dismount, position: [12, 0]}"});
    ASSERT_TRUE(runUntil([] { return !hero().rider->activeAction(); }));
    release(Key::Right);
    // The count is read before he comes down, so the check below is about this landing alone.
    const int landings = engine::audio::postCount("Hero_Land");
    ASSERT_TRUE(land());
    EXPECT_NEAR(position().y, 0, 0.05f);
    EXPECT_EQ(engine::audio::postCount("Hero_Land"), landings + 1);
    EXPECT_NEAR(position().x, hare.rb().position().x, 1);

    // Standing by the hare, a jump is his own, and brings him down again.
    tap(Key::Space);
    play(0.2f);
    EXPECT_GT(position().y, 1);
    EXPECT_TRUE(land());
    EXPECT_FALSE(hero().rider->activeAction());
}

TEST_F(HeroTravelTest, EveryMountsClipsLineUpWithItsRiders) {
    enter({floor()});
    for (const char* path : {"Quillon/Mounts/hare", "Quillon/Mounts/dandelion"}) {
        const auto mount = engine::load<TBAnimation>(path);
        // The loop runs over the mount's clips, so the hero may have more, but those with the same
        // index must match for the two to move in step.
        for (int clip = 0; clip < mount->StateCount(); ++clip) {
            EXPECT_TRUE(mount->animAt(clip) == hero().anim().animAt(clip)) << path << " " << clip;
        }
    }
}

TEST_F(HeroTravelTest, AHitOnHisMountHurtsHimAndThrowsHimOff) {
    climbOn("hare", {floor(), "{include: /Quillon/Machines/spikes, position: [12, 0]}"});
    ASSERT_TRUE(runUntil([] { return hero().health() == 2; }, 3));
    EXPECT_FALSE(hero().rider->activeAction());
    // Riding ties him to the mount. Being thrown off must give him back a simulated body and his
    // place directly under the map.
    EXPECT_TRUE(hero().rb().simulated());
    EXPECT_EQ(hero().tr().parent(), &map().transform());
}

TEST_F(HeroTravelTest, AMountMayShareHisHealthAndTakesHimWithItWhenItDies) {
    NVWCMount& hare = climbOn("hare, set: {NVWCMount: {moveFlags: [SynchHealth]}}", {floor()});
    // He and the hare share health here, so a loss of 1 on the hare takes him from 3 to 2, and its
    // death is his too.
    hare.character->health.setCurrent(hare.character->health.current() - 1);
    EXPECT_EQ(hero().health(), 2);
    hare.character->health.setCurrent(0);
    EXPECT_TRUE(hero().dead());
    EXPECT_FALSE(hero().rider->activeAction());
    EXPECT_FALSE(map().isOnPlayMode());
}

TEST_F(HeroTravelTest, ATrampolineThrowsHimHigherOutOfASlam) {
    enter({floor(), "{include: /Quillon/Mechanics/trampoline, position: [6, 0]}"});
    // Drops him from the same height each time, so the slam is the only difference between the two
    // bounces.
    const auto bounce = [&](bool slam) {
        place({6, 5});
        if (slam) {
            tap(Key::K);
        }
        EXPECT_TRUE(runUntil([] { return hero().velocity().y > 5; }, 1));
        return apex();
    };
    const float plain = bounce(false);
    EXPECT_GT(bounce(true), plain + 2);
    // The bounce must also end the slam, or he would still be in it on the way up.
    EXPECT_FALSE(hero().downAttack->activeAction());
}

TEST_F(HeroTravelTest, TheDandelionGlidesAsSteeplyAsHeAsks) {
    // The floor ends at x = 5, so with Right held the seed soon glides off it. Down then makes it
    // sink three times as fast, 6 instead of 2.
    NVWCMount& seed = climbOn("dandelion", {floor(-5, 5)});
    play(2);
    EXPECT_THAT(seed.rb().velocity(), IsNear(Vec2(5.5f, -2), 0.3f));
    press(Key::Down);
    play(0.5f);
    EXPECT_NEAR(seed.rb().velocity().y, -6, 0.1f);
}

TEST_F(HeroTravelTest, ASpringyMushroomThrowsHimAndBrieflyTakesTheControls) {
    enter({floor(), "{include: /Quillon/Mushrooms/springy, position: [3, 0]}"});
    press(Key::Right);
    ASSERT_TRUE(runUntil([] { return hero().velocity().y > 15; }, 1));
    // For a moment after the throw, even a direct order to walk is turned down.
    EXPECT_EQ(hero().walkToTarget(WalkArgs::construct({1, 0}, false, walkType::direction)),
              InputResult::CantBeUsed);
    EXPECT_NEAR(apex(), 9, 0.5f);
}

TEST_F(HeroTravelTest, APatchCutsShortOnlyItsOwnMushroomsLife) {
    // The period of 100 keeps the patch from growing a second mushroom during the test.
    enter({floor(),
           "{components: [KXAutoMushroom: {pos: [6, 0], period: 100, lifeTime: 3, delay: 1}]}"});
    ASSERT_TRUE(runUntil([] { return mushrooms().size() == 1; }, 1));
    const Ref<KXMushroom2> mushroom = mushrooms()[0];
    play(2.5f);
    // The control takes over the patch's mushroom and starts its life afresh. One second later 3.5
    // have passed, more than the patch's lifeTime of 3, yet the mushroom must still be there with
    // an age of 1.
    ASSERT_EQ(controls().GrowMushroom({9, -0.01f}, {0, 1}), mushroom);
    play(1);
    EXPECT_NEAR(mushroom->age(), 1, 0.05f);
}

TEST_F(HeroTravelTest, AMushroomGoesWithItsGroundAndPassesOnItsMotion) {
    enter(
        {"{id: lift, position: [0, -0.5], components: [Body: {kind: Kinematic}, BoxCollider: "
         "{size: [9, 1]}]}"});
    const auto lift = engine::findObject("lift")->component<engine::Body>();
    lift->setVelocity({2, 2});
    play(1);
    tap(Key::Space);
    runFrames();
    // The lift's motion is added to the jump: 16.5 plus 2 upwards, and 2 sideways.
    EXPECT_THAT(hero().velocity(), IsNear(Vec2(2, 18.5f), 0.2f));
    const Ref<KXMushroom2> mushroom = mushrooms().at(0);
    play(0.5f);
    EXPECT_NEAR(mushroom->position().y, lift->position().y + 0.5f, 0.06f);
    engine::destroy(lift->object());
    runFrames(2);
    // An infinite age marks a mushroom that is over, here because the ground it grew on was
    // destroyed.
    EXPECT_EQ(mushroom->age(), engine::infinity);
}

TEST_F(HeroTravelTest, AFreshMushroomFlingsAJumperForGood) {
    enter({floor(),
           "{include: /Quillon/Mounts/hare, position: [9, 0], components: [KXMushroomJumper: "
           "{character: self}]}"});
    const auto jumper = engine::findComponent<KXMushroomJumper>();
    // The point lies just under the floor's surface, right below the hare.
    controls().GrowMushroom({9, -0.01f}, {0, 1});
    play(0.6f);
    EXPECT_GT(jumper->transform().position().y, 5);
    play(1.4f);
    // Being flung is the end of the jumper: two seconds after the mushroom grew, its object is
    // gone and the reference tests false.
    EXPECT_FALSE(jumper);
}

TEST_F(HeroTravelTest, SentToAPointHeWalksToItsMarkerButStopsAtACliff) {
    // Chosen before enter, so that the level starts with touch controls.
    useTouchScheme();
    enter({floor(-5, 8)});
    const auto cliffs = hero().addComponent<KXCharacter2CliffHandler>();
    // Added in code, so its character and priority have to be set here.
    cliffs->character = hero().character();
    cliffs->setPriority(2);
    const auto marker = [] { return map().transform().find("walk target")->object().isActive(); };

    map().walkToTarget(WalkArgs::construct({4, 0}, false, walkType::target));
    EXPECT_TRUE(marker());
    play(2);
    EXPECT_NEAR(position().x, 4, 0.15f);
    EXPECT_FALSE(marker());

    map().walkToTarget(WalkArgs::construct({20, 0}, false, walkType::target));
    play(2);
    EXPECT_TRUE(cliffs->activeAction());
    // The floor ends at x = 8 and the target lies far beyond it, so the handler has to take over
    // and hold him just short of the edge.
    EXPECT_NEAR(position().x, 7.8f, 0.2f);
}

}  // namespace

}  // namespace quillon
