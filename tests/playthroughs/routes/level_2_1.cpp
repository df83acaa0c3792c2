/*
 * Plays level 0.1.0 from start to exit by scripted moves, and checks that its ropes hang still
 * when they come into view. The leap and climb helpers serve both the route and the clothesline
 * test: they give the hero a move and then wait on his state, so the next step starts only once
 * the move has come off. The rope tests compare a snapshot of where the pieces are shown with
 * later frames, so what counts as movement depends on when the snapshot is taken.
 */
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "physics/ropes/rope.hpp"
#include "playthroughs/fighting.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {

namespace {

// Whether he hangs is read once, before the jump, because the jump itself ends it. The same flag
// then picks the sign that he is away: off the rope, or off the ground. Jump is held until that
// sign shows, so he is in the air on return.
void leapToward(Playthrough& player, float x) {
    const bool hanging = player.hero().climbing();
    if (hanging) {
        // He lets go only when the swing is not carrying him back: at -1.2 he holds on, at -0.1 he
        // jumps. Back means toward smaller x, which suits the leaps from ropes here, as they go to
        // the right.
        player.waitUntil("a forward swing", [&] { return player.hero().velocity().x > -0.3f; });
    }
    player.steerToward(x);
    player.hold(Move::Jump, true);
    player.waitUntil("the leap", [&] {
        return hanging ? !player.hero().climbing() : !player.hero().onGround();
    });
    player.hold(Move::Jump, false);
}

/// Jumps, from the ground or from a rope, and catches the rope that hangs at `x`.
void leapToRope(Playthrough& player, float x) {
    leapToward(player, x);
    // leapToward has already seen him leave the old rope, so climbing here means a new hold.
    // Without that, a leap from rope to rope would count as done before it began.
    player.waitUntil(fmt::format("the rope at {}", x), [&] {
        // The side is chosen again on each check, so he turns back if he overshoots: for a rope at
        // 54.5 he leans right at 53 and left at 55.
        player.lean(x > player.feet().x ? 1 : -1);
        return player.hero().climbing();
    });
    player.lean(0);
}

void climbTo(Playthrough& player, float y) {
    player.lean(0, 1);
    // He has to be on a rope already, and `y` has to lie below the highest place where it can hold
    // his feet, or the wait is never met.
    player.waitUntil(fmt::format("the climb to {}", y), [&] { return player.feet().y > y; });
    player.lean(0);
}

void leapOff(Playthrough& player, float x) {
    leapToward(player, x);
    player.landAt(x);
}

/// Climbs as far as the rope lets him, and jumps straight up through what it hangs from.
void climbOntoBough(Playthrough& player, float highestHold, float bough) {
    climbTo(player, highestHold);
    player.wait(0.3f);
    player.tap(Move::Jump);
    // Height alone would be met in the middle of the jump, and ground alone by falling back to
    // where he started, so both are asked for.
    player.waitUntil("the bough",
                     [&] { return player.hero().onGround() && player.feet().y > bough; });
}

void pondAndCliff(Playthrough& player) {
    player.runTo(17.5f);
    player.walkTo(26.0f);
    player.walkTo(22.0f);
    player.jumpUpTo(25.0f, 0.6f);
    player.walkTo(35.0f);
    leapToRope(player, 35.5f);
    climbTo(player, 6.5f);
    leapOff(player, 41.0f);
}

void vinesAndClothesline(Playthrough& player) {
    player.runTo(47.0f);
    leapToRope(player, 54.5f);
    climbTo(player, 8.5f);
    leapToRope(player, 62.5f);
    climbOntoBough(player, 13.2f, 17.5f);
    player.walkTo(59.0f);
    player.runTo(65.5f);
    player.waitUntil("the drop", [&] { return !player.hero().onGround(); });
    player.landAt(71.0f);
    fightTo(player, 79.0f);
    // He catches the clothesline at 83, runs along it while he hangs, and leaps off from 92. The
    // leap finds him climbing, so it waits for the swing as on any other rope.
    leapToRope(player, 83.0f);
    player.runTo(92.0f);
    leapOff(player, 97.0f);
}

void streamAndBrook(Playthrough& player) {
    player.runTo(114.0f);
    player.tap(Move::Jump);
    player.waitUntil("the plunge", [&] { return player.feet().y < -1.0f; });
    // Getting out of the water may fail, so it is tried up to three times. The wait above leaves
    // his feet below -1, so at least one try is made, and the first that brings him higher ends
    // the loop.
    for (int tries = 0; tries < 3 && player.feet().y < -1.0f; ++tries) {
        player.landAt(129.5f);
        player.lean(0);
        player.wait(0.4f);
        player.jumpUpTo(134.0f, 0.1f);
    }
    player.walkTo(140.5f);
    player.waitUntil("the crate to float to the plate",
                     [&] { return player.placeOf("crate").x > 149.0f; });
    player.wait(0.5f);
    leapToRope(player, 146.0f);
    climbOntoBough(player, 6.1f, 10.5f);
    player.runTo(159.5f);
    player.waitUntil("the drop", [&] { return !player.hero().onGround(); });
    player.landAt(160.5f);
}

void pitchersAndSpiders(Playthrough& player) {
    player.runTo(162.0f);
    leapToRope(player, 169.5f);
    climbTo(player, 2.5f);
    leapOff(player, 177.5f);
    fightTo(player, 198.0f);
    player.jumpTo(199.0f);
    fightTo(player, 206.0f);
}

void winchAndLastCrossing(Playthrough& player) {
    player.walkTo(208.0f);
    leapToRope(player, 208.5f);
    climbTo(player, 6.5f);
    leapOff(player, 213.0f);
    // The leap from the rope can end on the bough or beneath it. With his feet at 12.6 he drops
    // through and waits to be below 9.2; at 8.9 he is down already and runs on.
    if (player.feet().y > 12.0f) {
        player.tap(Move::Down);
        player.waitUntil("the drop from the bough", [&] { return player.feet().y < 9.2f; });
    }
    player.runTo(217.0f);
    leapToRope(player, 225.0f);
    climbTo(player, 10.0f);
    leapToRope(player, 233.0f);
    climbTo(player, 10.0f);
    leapOff(player, 243.0f);
}

}  // namespace

// Each stretch starts from where the one before set him down, at 41, 97, 160.5 and 206, so they
// cannot be reordered or played alone from the start.
void routes::level2_1(Playthrough& player) {
    pondAndCliff(player);
    vinesAndClothesline(player);
    streamAndBrook(player);
    pitchersAndSpiders(player);
    winchAndLastCrossing(player);
    player.runToExit();
}

TEST_F(Playthrough, Level2_1CanBeFinishedWithEveryHardCoin) {
    launchLevel("0.1.0");
    routes::level2_1(*this);
    // The coins are counted by the sound each one posts, and the count has to be exact: a sound
    // posted twice fails this as a missed coin does.
    EXPECT_EQ(engine::audio::postCount("HardCoin_Take"), 5);
}

namespace {

/// What a player would see move: more than this.
constexpr float stillness = 0.05f;

// These are matched to the level's checkpoints by lanternAt, so they may be off by less than half
// a unit.
constexpr float lanterns[] = {43.5f, 99.5f, 160.0f, 213.0f};
/// Where the clothesline is slung from.
constexpr float clothesline = 80.3f;

class Level2_1 : public Playthrough {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        launchLevel("0.1.0");
    }

    void startAt(Vec2 place) {
        lean(0);
        hero().tr().setPosition2D(place);
        wait(0.5f);
    }

    // Throws when nothing is near enough, so a lantern that was moved fails the test with its
    // place named. The reference belongs to the loaded level, so it has to be looked up again
    // after a reload.
    KXMapCheckpoint& lanternAt(float x) const {
        for (const Ref<KXMapCheckpoint>& each : level().checkpoints) {
            if (std::abs(each->Pos2().x - x) < 0.5f) {
                return *each;
            }
        }
        throw std::logic_error(fmt::format("no lantern at {}", x));
    }

    /// Walks into it from a little way before it.
    void light(KXMapCheckpoint& lantern) {
        // For a lantern at 43.5 he starts at 42 and steers for 44.5, so he walks on through it and
        // does not stop short.
        startAt(lantern.Pos2() + Vec2(-1.5f, 0.1f));
        waitUntil("the lantern", [&] {
            steerToward(lantern.Pos2().x + 1.0f);
            return lantern.achieved();
        });
        lean(0);
    }

    struct Piece {
        Ref<engine::Transform> shown;
        Ref<engine::SkinnedMeshRenderer> strip;
        float ropeX = 0.0f;  ///< Where its rope hangs, to tell which it is.
        Vec3 from;
    };

    /// Every piece of every rope that has bodies, where it is shown now.
    std::vector<Piece> ropePieces() const {
        std::vector<Piece> pieces;
        for (const Ref<NVRope>& rope : level().componentsInChildren<NVRope>(true)) {
            for (const NVRope::Piece& piece : rope->pieces) {
                if (piece.rb) {
                    pieces.push_back({piece.tr, rope->Skin(), rope->transform().position().x,
                                      piece.tr->position()});
                }
            }
        }
        return pieces;
    }

    // Inside this fixture the name hides the Move that the routes press keys with, so the tests
    // here leave jumps to the free functions above.
    struct Move {
        float distance = 0.0f;
        float ropeX = 0.0f;
        std::set<float> seen;  ///< The ropes that came into view, by where they hang.
    };

    /// The furthest that any of `pieces` is shown in view from where it was, looked at every frame
    /// until `seconds` have passed while `counting` holds.
    Move furthestMove(
        const std::vector<Piece>& pieces, float seconds, Condition counting = [] { return true; }) {
        Move furthest;
        float counted = 0.0f;
        waitUntil(
            "the ropes to be watched",
            [&] {
                for (const Piece& piece : pieces) {
                    if (!piece.strip->isVisible()) {
                        continue;
                    }
                    furthest.seen.insert(piece.ropeX);
                    const float distance = glm::distance(piece.shown->position(), piece.from);
                    if (distance > furthest.distance) {
                        furthest = {distance, piece.ropeX};
                    }
                }
                // Only the clock stops while `counting` is false; the pieces are still measured.
                // With 2 s asked for and a curtain that takes 1.5 s, the ropes are watched for
                // about 3.5 s, and `patience` leaves room for the uncounted part.
                counted += counting() ? engine::time::delta() : 0.0f;
                return counted >= seconds;
            },
            seconds + patience);
        return furthest;
    }
};

TEST_F(Level2_1, ItsRopesHangStillWhenFirstSeenFromEachLantern) {
    for (const float x : lanterns) {
        SCOPED_TRACE(fmt::format("from the lantern at {}", x));
        // Taken before he is moved, so a rope that starts to sag or swing as the camera arrives is
        // measured from where it hung unseen.
        const std::vector<Piece> pieces = ropePieces();
        hero().tr().setPosition2D(lanternAt(x).Pos2() + Vec2(0.0f, 0.1f));
        // The camera catches up within the first second.
        const Move furthest = furthestMove(pieces, 3.0f);
        EXPECT_LT(furthest.distance, stillness) << "the rope at " << furthest.ropeX;
        EXPECT_FALSE(furthest.seen.empty()) << "no rope came into view";
    }
}

TEST_F(Level2_1, ItsRopesHangAsTheyWereLeftAfterALostLifeOrAResume) {
    const struct {
        float lantern;
        bool resumes;
    } cases[] = {{99.5f, false}, {99.5f, true}, {43.5f, false}, {160.0f, false}, {213.0f, false}};
    bool launched = true;
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("at the lantern at {}, after {}", each.lantern,
                                 each.resumes ? "a quit and resume" : "a lost life"));
        // SetUp has launched the level already, so the first case uses that launch and the other
        // four make their own.
        if (!std::exchange(launched, false)) {
            launchLevel("0.1.0");
        }
        wait(5.0f);  // Checkpoints are not kept within a few seconds of each other.
        light(lanternAt(each.lantern));
        wait(2.0f);
        each.resumes ? quitAndResume() : loseALife();
        // From the first frame of play, as the curtain starts to lift, to 2 s after it has gone.
        const Move furthest = furthestMove(ropePieces(), 2.0f, [&] { return inLevel(); });
        EXPECT_LT(furthest.distance, stillness) << "the rope at " << furthest.ropeX;
        EXPECT_FALSE(furthest.seen.empty()) << "no rope came into view";
        // The current checkpoint is kept as one more than the lantern's index, so index 2 is
        // expected as 3. This shows that he came back at the lantern he lit and not at an earlier
        // one.
        EXPECT_EQ(level().CurrentCheckpoint, lanternAt(each.lantern).index + 1);
    }
}

TEST_F(Level2_1, ItsClotheslineGoesBackToItsCurveAndHangsStillWhenLetGo) {
    const auto line = [&] {
        std::vector<Piece> pieces = ropePieces();
        std::erase_if(
            pieces, [](const Piece& piece) { return std::abs(piece.ropeX - clothesline) > 0.1f; });
        return pieces;
    };
    const std::vector<Piece> laid = line();
    startAt({69.5f, 6.1f});
    // Both crossings are measured against the same `laid`, so a small sag left by the first would
    // add to that of the second.
    for (int crossing = 0; crossing < 2; ++crossing) {
        SCOPED_TRACE(fmt::format("crossing {}", crossing + 1));
        fightTo(*this, 79.0f);
        leapToRope(*this, 83.0f);
        runTo(87.5f);
        const Piece& middle = laid[laid.size() / 2];
        // Shows that the line really bore him; otherwise one that never moved would pass the
        // checks below.
        EXPECT_LT(middle.shown->position().y, middle.from.y - 0.3f) << "it takes his weight";
        runTo(92.0f);
        leapOff(*this, 97.0f);
        wait(2.0f);
        // A new snapshot tells whether the line still moves, and `laid` tells whether it came
        // back. A line at rest in a sagged shape passes the first check and fails the second.
        const Move furthest = furthestMove(line(), 3.0f);
        EXPECT_LT(furthest.distance, stillness) << "it still moves";
        float off = 0.0f;
        for (const Piece& piece : laid) {
            off = std::max(off, glm::distance(piece.shown->position(), piece.from));
        }
        EXPECT_LT(off, stillness) << "it hangs away from its curve";
        startAt({75.0f, 6.1f});
    }
}

}  // namespace

}  // namespace quillon::playthroughs
