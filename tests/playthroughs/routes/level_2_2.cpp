/*
 * Plays level 0.1.1 from start to exit at two frame rates, and tries two places where a hero who
 * strays from the route could be hurt or stuck. The route mostly waits on what the level is doing,
 * such as a lift, a mount caught or a danger gone by, and less on fixed times, which lets the same
 * steps serve both rates. Its stretches run in order, each from where the last one left him. The
 * later tests launch the level themselves and use the same moves.
 */
#include "characters/mounts/rider.hpp"
#include "enemies/creatures/dragon_hole.hpp"
#include "enemies/hazards/danger_zone.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/all.hpp"
#include "game/level/map.hpp"
#include "platform/storage/game_statistics.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {

namespace {

// Compares by x alone, so height does not count. There has to be at least one T in the level, as
// the minimum of an empty range is undefined, and the reference is good only while that level is
// loaded.
template <class T>
T& nearest(const Playthrough& player, float x) {
    const auto distance = [x](const Ref<T>& it) {
        return std::abs(it->transform().position().x - x);
    };
    return *std::ranges::min(player.level().componentsInChildren<T>(), {}, distance);
}

bool riding(const Playthrough& player) {
    return player.hero().componentInChildren<NVWCRider>()->mount != nullptr;
}

// Call it only while riding() holds, because the mount is followed without a check.
Vec2 mountVelocity(const Playthrough& player) {
    return player.hero().componentInChildren<NVWCRider>()->mount->rb().velocity();
}

/// Steers to `x` until his feet are above `y`, on whatever lifts him there.
void riseAt(Playthrough& player, float x, float y) {
    player.waitUntil("a lift", [&] {
        player.steerToward(x);
        return player.feet().y > y;
    });
}

/// Comes down on the flower at `x`, and is thrown.
void bounceAt(Playthrough& player, float x) {
    player.waitUntil("a bounce", [&] {
        player.steerToward(x);
        // The speed tells a throw from the fall that leads to it, and the distance keeps a throw
        // from somewhere else from counting.
        return std::abs(player.feet().x - x) < 1.2f && player.hero().velocity().y > 10.0f;
    });
}

/// Stands at `x` until `danger` has come and gone.
void sitOut(Playthrough& player, float x, Playthrough::Condition danger) {
    player.walkTo(x);
    // The danger has to be seen coming first. If he only waited for it to be gone, he could set
    // out in the last moment of a quiet spell; this way the whole of the next one lies before him.
    player.waitUntil("a danger to come", danger);
    player.waitUntil("a danger to go", [&] { return !danger(); });
}

// Leaves him 2.5 short of the dragon with the way clear; it is the next step that takes him by.
// After the dragon at 154 he waits at 151.5, and the call for 159 walks him past it to 156.5.
void passDragon(Playthrough& player, float x) {
    const auto& dragon = nearest<KXDragonHoleBody>(player, x);
    sitOut(player, x - 2.5f, [&] { return dragon.state() == KXDragonHoleBody::State::outSide; });
}

void passNewt(Playthrough& player, float x) {
    const auto& newt = nearest<KXDangerZoneBody>(player, x);
    sitOut(player, x - 2.2f, [&] { return newt.dangerCol->enabled(); });
}

// The shots are listed again on each call, since they come and go, and their height is ignored.
bool fireFliesAt(const Playthrough& player, float x) {
    return std::ranges::any_of(player.level().componentsInChildren<KXBasicBullet>(),
                               [x](const Ref<KXBasicBullet>& shot) {
                                   return std::abs(shot->Tr().position().x - x) < 1.0f;
                               });
}

void climbTheHills(Playthrough& player) {
    player.runTo(10);
    bounceAt(player, 14);
    riseAt(player, 14, 5.6f);
    player.lean(0);
    // Down in the air slams him onto the flower, which throws him higher than a plain bounce. That
    // is why 5.6 is asked for before it and 9.8 after.
    player.tap(Move::Down);
    riseAt(player, 14, 9.8f);
    player.landAt(19);
    player.runTo(25);
    player.jumpTo(33.2f);
    riseAt(player, 35.5f, 9.8f);
    player.landAt(39);
    player.runTo(44.5f);
    player.tap(Move::Jump);
    bounceAt(player, 51.5f);
    bounceAt(player, 57.5f);
    player.landAt(64);
}

void glideOverTheGorge(Playthrough& player) {
    player.lean(1);
    player.waitUntil("the dandelion", [&] { return riding(player); });
    for (const Vec2& top : {Vec2(85, 8), Vec2(97, 10.6f), Vec2(109, 10.5f)}) {
        player.waitUntil("an updraft", [&] {
            // Steers by where the mount will be in a quarter of a second, so that it brakes before
            // the updraft. With the top at 85, his feet at 84.5 and a speed of 4, the offset is 85
            // - 84.5 - 1 = -0.5, and he already leans back.
            const float offset = top.x - player.feet().x - mountVelocity(player).x * 0.25f;
            player.lean(offset > 0.0f ? 1 : -1);
            return std::abs(top.x - player.feet().x) < 1.2f && player.feet().y > top.y;
        });
    }
    player.lean(1);
    player.waitUntil("the ledge", [&] { return !riding(player); });
    player.landAt(121.5f);
}

void robTheDen(Playthrough& player) {
    player.walkTo(126.2f);
    player.waitUntil("the dragon to duck", [] { return !engine::findObject("door"); });
    player.runTo(131.6f);
    player.landAt(131.5f);
    player.walkTo(124.6f);
    player.jumpTo(124.6f);
    player.runTo(131.5f);
    player.jumpTo(138);
}

void crossTheFen(Playthrough& player) {
    player.runTo(140.8f);
    player.jumpTo(150);
    passDragon(player, 154);
    passDragon(player, 159);
}

void escortTheSpirit(Playthrough& player) {
    passNewt(player, 177);
    passNewt(player, 182);
    sitOut(player, 189.6f, [&] { return fireFliesAt(player, 192); });
    player.jumpTo(196);
    sitOut(player, 197.5f, [&] { return fireFliesAt(player, 199.5f); });
    player.walkTo(209.5f);
    player.wait(1);
}

void rideHome(Playthrough& player) {
    player.lean(1);
    player.waitUntil("the hare", [&] { return riding(player); });
    player.runTo(225.5f);
    player.tap(Move::Jump);
    player.runTo(241.8f);
    player.tap(Move::Jump);
    player.runTo(247);
    player.tap(Move::Jump);
    player.runToExit();
}

}  // namespace

void routes::level2_2(Playthrough& player) {
    climbTheHills(player);
    glideOverTheGorge(player);
    robTheDen(player);
    crossTheFen(player);
    escortTheSpirit(player);
    rideHome(player);
}

namespace {

/// The parameter is the frame rate, which also seeds the run.
class Level2_2 : public Playthrough, public ::testing::WithParamInterface<int> {};

TEST_P(Level2_2, TheSpiritGetsHomeAndEveryHardCoinIsWithinReach) {
    // Rate and seed are set before the launch so that they hold for the whole run; 60 gives steps
    // of about 0.0167 s.
    frameTime = 1.0 / GetParam();
    options.seed = GetParam();
    launchLevel("0.1.1");
    routes::level2_2(*this);
    EXPECT_EQ(level().statistics->deerSpiritEscorted, 1);
    EXPECT_THAT(level().statistics->collectedHardCoins, ::testing::ElementsAre(0, 1, 2, 3, 4));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Level2_2, ::testing::Values(30, 60));

/// Leans `direction` for `seconds`, and says when he is hurt or lost on the way.
void expectUnhurtLeaning(Playthrough& player, int direction, float seconds) {
    // Keeps hold of the level he started in. After a lost life player.level() could be a new one
    // with a healthy hero, and the loss would go unnoticed.
    const Ref<KXMap> playing = player.level();
    player.lean(direction);
    for (float waited = 0.0f; waited < seconds; waited += 0.1f) {
        player.wait(0.1f);
        // A failed ASSERT leaves only this helper, with the lean still held, and the calling test
        // goes on.
        ASSERT_TRUE(playing && playing->isOnPlayMode()) << "lost after " << waited << " s";
        ASSERT_EQ(player.hero().health(), 3)
            << fmt::format("hurt at ({:.2f}, {:.2f})", player.feet().x, player.feet().y);
    }
    player.lean(0);
}

// A new player who turns round at the start tries the drum flower under the cliff, whenever he
// comes to it: nothing falls on him there, and no bounce puts him where he could walk out of the
// level.
TEST_F(Playthrough, AHeroWhoTurnsRoundAtTheStartBouncesOnTheFlowerUnhurt) {
    // Eleven launches, with waits from 0 to 1 s. Counting in whole tenths keeps rounding from
    // dropping the last one.
    for (int tenths = 0; tenths <= 10; ++tenths) {
        SCOPED_TRACE(fmt::format("after {} s", tenths / 10.0f));
        launchLevel("0.1.1");
        wait(tenths / 10.0f);
        expectUnhurtLeaning(*this, -1, 3.0f);
    }
    SCOPED_TRACE("a slam on the flower");
    launchLevel("0.1.1");
    walkTo(-2.0f);
    waitUntil("a bounce", [this] {
        steerToward(-4.0f);
        return hero().velocity().y > 10.0f;
    });
    waitUntil("the top of it", [this] { return hero().velocity().y < 2.0f; });
    tap(Move::Down);
    // The first bounce had only to pass 10; asking for 15 here shows that the slam took effect.
    waitUntil("a higher bounce", [this] { return hero().velocity().y > 15.0f; });
    expectUnhurtLeaning(*this, -1, 4.0f);
    EXPECT_LT(feet().y, 1.0f) << "he stands on the cliff";
}

// Once the crate lies on the dragon's tail, whoever walks on from the den drops in beside it, and
// walks back out the way he came.
TEST_F(Playthrough, AHeroWhoWalksIntoTheDensPitAfterTheCrateWalksBackOut) {
    launchLevel("0.1.1");
    // This is where the glide over the gorge ends on the route, so the den can be tried without
    // playing up to it.
    hero().tr().setPosition2D({121.5f, 7.5f});
    walkTo(126.2f);
    waitUntil("the dragon to duck", [] { return !engine::findObject("door"); });
    runTo(131.6f);
    landAt(131.5f);
    lean(1);
    wait(2.0f);
    EXPECT_LT(feet().y, 1.5f) << "he is in the pit";
    walkTo(128.0f);
    EXPECT_GT(feet().y, 1.9f);
}

}  // namespace

}  // namespace quillon::playthroughs
