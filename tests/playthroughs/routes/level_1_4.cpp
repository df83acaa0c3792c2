/*
 * Reaches the arena and beats Stonehorn by reacting to what is on the scene at each turn.
 * fightBoss calls BeetleFighter::turn again and again; each new warning moves the fighter to the
 * next safe place, and between warnings he strikes, dodges or jumps as the boss allows. The places
 * follow the order of the stones, so a fighter must be made anew for every fight.
 */
#include "engine/physics/body.hpp"
#include "game/level/map.hpp"
#include "playthroughs/boss_fight.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs::routes {

namespace {

/// Where to stand from each warning on, as one who has learnt the order of the stones would.
constexpr std::array safePlaces{
    -8.0f, -8.0f, -8.0f, -4.0f, -4.0f,  // The first course.
    4.0f,  4.0f,  4.0f,  4.0f,  0.0f,   // The second.
    -8.0f, -8.0f, -8.0f, -8.0f, -4.0f,  // The third.
};

/// Dodges stones and charges, and strikes Stonehorn whenever he is on his back.
class BeetleFighter {
public:
    explicit BeetleFighter(Playthrough& player) : player_(player) {}

    // Warnings are noted even in a turn spent striking, or the count would fall behind the stones.
    void turn() {
        noteWarning();
        const engine::Body& boss = *engine::findObject("Stonehorn")->component<engine::Body>();
        // The stars show that the boss is on his back; striking then replaces steering and jumping
        // for this turn.
        if (engine::findObject("stars")) {
            strikeAt(player_, boss.position().x, 2.8f);
            return;
        }
        player_.steerToward(place_);
        if (player_.hero().onGround() && (isAboutToMeet(boss) || isAtAStep())) {
            player_.tap(Move::Jump);
        }
    }

private:
    void noteWarning() {
        const Ref<engine::SceneObject> mark = engine::findObject("mark");
        // A mark stays for several turns, so only one that differs from the last counts. The
        // fourth warning reads index 3 and moves him from -8 to -4. After the fifteenth, at()
        // would throw.
        if (mark && mark != lastMark_) {
            lastMark_ = mark;
            place_ = safePlaces.at(warnings_++);
        }
    }

    // `closing` is the speed at which the two approach, positive when the gap shrinks. With the
    // boss 4 to the right, coming at 6 toward a standing hero, the reach is 2.2 + 6 * 0.38 = 4.48,
    // so he jumps; at a distance of 5 he would still wait.
    bool isAboutToMeet(const engine::Body& boss) const {
        const Vec2 offset = boss.position() - player_.feet();
        const float closing =
            engine::sign(offset.x) * (player_.hero().velocity().x - boss.velocity().x);
        return !boss.isKinematic() && std::abs(offset.y) < 1.0f && closing > 2.0f &&
               std::abs(offset.x) < 2.2f + closing * 0.38f;
    }

    // Being slow far from his place must last over 0.1 seconds, so that setting off or turning
    // round is not taken for a step.
    bool isAtAStep() {
        const bool blocked = std::abs(place_ - player_.feet().x) > 1.0f &&
                             std::abs(player_.hero().velocity().x) < 0.5f;
        blockedFor_ = blocked ? blockedFor_ + engine::time::delta() : 0.0f;
        return blockedFor_ > 0.1f;
    }

    Playthrough& player_;
    Ref<engine::SceneObject> lastMark_;
    std::size_t warnings_ = 0;
    float place_ = safePlaces.front();
    float blockedFor_ = 0.0f;
};

void reachTheQuarry(Playthrough& player) {
    player.walkTo(-41.5f);
    player.jumpTo(-36.0f);
    player.jumpTo(-36.0f);
    player.runTo(-19.0f);
}

void beatStonehorn(Playthrough& player) {
    enterArena(player);
    BeetleFighter fighter(player);
    fightBoss(player, [&] { fighter.turn(); });
    player.runToExit();
}

}  // namespace

void level1_4(Playthrough& player) {
    reachTheQuarry(player);
    beatStonehorn(player);
}

TEST_P(BossFight, StonehornIsBeatenWithoutAScratch) {
    launchLevel("0.0.3");
    int hits = 0;
    level().characterTookDamage.add([&](auto&) { ++hits; });
    level1_4(*this);
    EXPECT_EQ(hits, 0);
    leaveResults();
    EXPECT_TRUE(worldMap());
}

TEST_F(Playthrough, AStoneSqueezesTheHeroOutAndALostFightStartsAfresh) {
    launchLevel("0.0.3");
    reachTheQuarry(*this);
    enterArena(*this);
    walkTo(-4.0f);  // Under the second stone.
    // He must end up standing on top of the stone, not under it.
    waitUntil("the stone", [this] { return feet().y > 1.9f && hero().onGround(); });
    EXPECT_FALSE(hero().dead());

    loseFight(*this, [] {});
    // A new life begins close to where reachTheQuarry ends, so the fight can be taken up again
    // without that leg.
    EXPECT_NEAR(feet().x, -20.5f, 1.0f);
    EXPECT_EQ(bossHealth(), 0);
    beatStonehorn(*this);
}

}  // namespace quillon::playthroughs::routes
