/*
 * Plays a table of things that the hero obtains or changes, each of them twice: once followed by a
 * lost life and once by a quit and resume. For each run the test launches the level, lets the
 * row's `give` bring the change about, touches a later checkpoint, reloads, and hands over to the
 * row's `atLift` and `check`. Around those it compares sounds and coin effects, so a restored
 * change that announces itself fails too. The rows are plain functions without captures, so what
 * they share passes through the fixture they are given.
 */
#include "enemies/breakable.hpp"
#include "enemies/creatures/deer_stone.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/coins/coin_group.hpp"
#include "level_objects/coins/objective_coin.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "platform/storage/game_statistics.hpp"
#include "playthroughs/playthrough.hpp"
#include "terrain/background/runtime_item_list.hpp"

namespace quillon::playthroughs {
namespace {

/// What every shipped level gives only once, given and then followed by a lost life, or a quit
/// and resume, after the next checkpoint: it must still be there, or be there to be had again,
/// after the reload, and from its first frame stand as it was left, unannounced.
class OnceOnlyTest : public Playthrough {
public:
    // The stick is centred first, so that a lean left from the step before does not carry him off
    // the new place. The half second then lets him settle.
    void startAt(Vec2 place) {
        lean(0);
        hero().tr().setPosition2D(place);
        wait(0.5f);
    }

    /// Walks into the nearest checkpoint beyond `x`, wherever the level has it.
    void reachCheckpointAfter(float x) {
        // The smallest x beyond the limit wins, so the order of the level's list does not matter.
        // A checkpoint exactly at `x` does not count.
        Ref<KXMapCheckpoint> next;
        for (const Ref<KXMapCheckpoint>& checkpoint : level().checkpoints) {
            if (checkpoint->Pos2().x > x && (!next || checkpoint->Pos2().x < next->Pos2().x)) {
                next = checkpoint;
            }
        }
        if (!next) {
            // This is a logic_error, which the loop over the cases does not catch: a wrong number
            // in the table ends the test, whereas a step that times out fails one row.
            throw std::logic_error(fmt::format("no checkpoint beyond {}", x));
        }
        const Vec2 at = next->Pos2();
        // He starts 1.5 short of the checkpoint and aims 1.0 past it, so he moves through it. With
        // one at 100 he goes from 98.5 toward 101. The condition runs before each frame and so
        // also does the steering.
        startAt(at + Vec2(-1.5f, 0.1f));
        waitUntil("the lantern", [&] {
            steerToward(at.x + 1.0f);
            return next->achieved();
        });
        lean(0);
    }

    void awaitPlay() {
        waitUntil("the curtain to go", [&] { return inLevel(); });
    }

    /// Coins and hard coins that are appearing, with their effect, anywhere in the level.
    int coinsAppearing() const {
        const int spawning = KXGameValues::Shared()->effectCoinSpawn;
        return static_cast<int>(std::ranges::count_if(
            level().componentsInChildren<NVFullEffect>(), [&](const Ref<NVFullEffect>& each) {
                return each->id == spawning && each->isPlaying();
            }));
    }

    // Looked up on each call, because a reload replaces the level and its objects.
    static Ref<engine::Body> boulder() {
        return engine::findObject("boulder")->componentInChildren<engine::Body>();
    }

    void expectBoulderDown() {
        EXPECT_NEAR(boulder()->position().y, placeOf("deadfall").y + 0.75f, 0.1f);
        EXPECT_LT(glm::length(boulder()->velocity()), 0.1f);
    }

    /// The beetle that comes back into the pit does not lift it or roll it about.
    void expectBoulderStillFor(float seconds) {
        // The furthest distance is kept, not the last one, so a boulder that rolls away and comes
        // back is noticed as well. Sampling is every 0.1 s, about 25 times in 2.5 s.
        const Vec2 lying = boulder()->position();
        float furthest = 0.0f;
        for (float waited = 0.0f; waited < seconds; waited += 0.1f) {
            wait(0.1f);
            furthest = std::max(furthest, glm::distance(boulder()->position(), lying));
        }
        EXPECT_LT(furthest, 0.05f);
    }

    /// Whatever restored state or cue opened the gate: it is open, and still.
    void expectOpenAndStill(std::string_view gate) {
        // The gate sinks to open, and is measured from the position of the named object, not of
        // the body that moves. The velocity must be exactly zero: a gate that is still sliding
        // into place has been opened anew instead of restored.
        const Ref<engine::Body> body = door(gate);
        EXPECT_LT(body->position().y, placeOf(gate).y - 3.05f) << gate;
        EXPECT_EQ(body->velocity(), Vec2()) << gate;
    }

    void pullLeverUntil(Condition done) {
        wait(0.3f);
        hold(Move::LeverRight, true);
        waitUntil("the lever to do its work", done);
        hold(Move::LeverRight, false);
    }

    static Ref<engine::Body> door(std::string_view gate) {
        return engine::findObject(gate)->componentInChildren<engine::Body>();
    }

    // The limit is a little looser than in `expectOpenAndStill`, 3.0 against 3.05, and the gate
    // may still be moving when this returns.
    void awaitOpen(std::string_view gate) {
        const float sill = placeOf(gate).y;
        waitUntil(gate, [&] { return door(gate)->position().y < sill - 3.0f; });
    }

    void awaitLevel(bool dream) {
        // `inLevel` comes first because there may be no current map while one level gives way to
        // the other, and `level()` needs one.
        waitUntil(dream ? "the dream" : "the waking",
                  [&] { return inLevel() && level().Path()->isSubLevel() == dream; });
    }

    static const KXMapCoins& coins(std::string_view group) {
        return *engine::findObject(group)->component<KXMapCoins>();
    }

    /// Of a group: how many are shown, and how many were taken.
    static std::pair<int, int> shownAndTaken(const KXMapCoins& group) {
        // The two are counted apart because a coin can be neither, such as one that has not been
        // brought out yet. Seven coins with two picked up give (5, 2).
        std::pair<int, int> counts;
        for (const KXMapCoins::coin& each : group.instances()) {
            counts.first += each.component ? 1 : 0;
            counts.second += each.taken ? 1 : 0;
        }
        return counts;
    }

    /// Every background item's colour, as the sky and the far bands show it.
    std::vector<Color> backgroundColours() const {
        // Empty entries are skipped and the order of the list is kept, so that the same index
        // means the same item in two snapshots of an unchanged list.
        std::vector<Color> colours;
        for (const auto& group : level().runtimeBackgroundItemList->items) {
            for (const Ref<SBItemInterface>& item : group) {
                if (item) {
                    colours.push_back(item->getColor());
                }
            }
        }
        return colours;
    }

    void expectBackgroundAsAtLift() const {
        const std::vector<Color> now = backgroundColours();
        // Has to stop here on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(now.size(), backgroundAtLift.size());
        float furthest = 0.0f;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const Color change = now[i] - backgroundAtLift[i];
            // The largest change of any channel of any item counts. A red that goes from 0.50 to
            // 0.52 gives 0.02 and fails, however still the rest is.
            furthest = std::max({furthest, std::abs(change.r), std::abs(change.g),
                                 std::abs(change.b), std::abs(change.a)});
        }
        EXPECT_LT(furthest, 0.01f) << "the background changes colour in view";
    }

    // Filled by the `atLift` of the night's row and read by its `check`.
    std::vector<Color> backgroundAtLift;

    KXBreakableSpawner& potAt(float x) const {
        for (const Ref<KXBreakableSpawner>& pot :
             level().componentsInChildren<KXBreakableSpawner>(true)) {
            // The first pot less than 1 to either side is taken, so pots standing closer together
            // than that could be confused.
            if (std::abs(pot->transform().position().x - x) < 1.0f) {
                return *pot;
            }
        }
        throw std::logic_error(fmt::format("no pot at {}", x));
    }
};

/// What a change that a restored state or cue drives would make heard.
constexpr const char* changesHeard[] = {"Gate_Open", "Rock_Hit"};

// The counts keep the order of `events`, so two results can be compared as a whole.
std::vector<int> countsOf(std::span<const char* const> events) {
    std::vector<int> counts;
    for (const char* each : events) {
        counts.push_back(engine::audio::postCount(each));
    }
    return counts;
}

/// 1-3's deadfall: the hero steps onto the plate that lets the boulder fall into the pit.
void dropTheBoulder(OnceOnlyTest& t) {
    t.startAt({95.0f, 8.1f});
    t.walkTo(97.2f);
    t.wait(2.0f);
}

void expectTheBoulderLaid(OnceOnlyTest& t) {
    t.expectBoulderDown();
    t.expectBoulderStillFor(2.5f);
}

TEST_F(OnceOnlyTest, StandsAsItWasLeftFromTheFirstFrameAfterALostLifeOrAResume) {
    // A null `atLift` means that the row has nothing to look at before the curtain has gone. An
    // ASSERT that fails in one of these functions leaves that function alone, and the later rows
    // still run.
    const struct {
        const char* level;
        const char* thing;
        float at;  ///< Where it is given: the next checkpoint after this is reached.
        void (*give)(OnceOnlyTest&);
        void (*atLift)(OnceOnlyTest&);  ///< On the first frame of play after the reload.
        void (*check)(OnceOnlyTest&);   ///< Once the curtain has gone.
    } cases[] = {
        {"0.0.1", "the coins of a broken pot", 205.0f,
         [](OnceOnlyTest& t) {
             // The pot is broken directly, with him standing 3 away, so its coins are left lying.
             t.startAt({202.0f, 2.1f});
             t.potAt(205.0f).obj->fireAnim();
             t.wait(1.0f);
         },
         nullptr,
         [](OnceOnlyTest& t) {
             KXBreakableSpawner& pot = t.potAt(205.0f);
             // Must hold before `obj` is used. Breaking the pot again then has to give three
             // coins, with none counted as taken from the first time.
             ASSERT_TRUE(pot.obj) << "the pot is whole again";
             pot.obj->fireAnim();
             t.wait(1.0f);
             const auto& group = *pot.object().component<KXMapCoins>();
             EXPECT_EQ(t.shownAndTaken(group), std::pair(3, 0));
         }},
        {"0.0.2", "the second gate, which a crate held open", 46.0f,
         [](OnceOnlyTest& t) {
             t.walkTo(26.0f);
             t.wait(1.2f);
             t.runTo(34.6f);
             t.walkTo(34.0f);
             t.jumpTo(39.0f);
             t.walkTo(44.5f);
             t.awaitOpen("second_gate");
             t.runTo(48.0f);
         },
         nullptr,
         [](OnceOnlyTest& t) {
             // Coming back, he opens it himself, and gets to hard coin 0.
             t.runTo(44.0f);
             // The run above is the real test: behind a gate that stays shut he would never pass
             // 44, and `runTo` would give up and throw.
             EXPECT_LT(t.feet().x, 44.5f);
         }},
        {"0.0.2", "the third gate and the reward coins, of a plate that stays down", 87.5f,
         [](OnceOnlyTest& t) {
             t.startAt({71.6f, 8.1f});
             // All seven coins must be out before he walks on, as he picks up two on the way to
             // 78.9. That leaves a half-taken group for the reload to bring back.
             t.pullLeverUntil([&] { return t.shownAndTaken(t.coins("reward")).first == 7; });
             t.walkTo(78.9f);
             EXPECT_EQ(t.shownAndTaken(t.coins("reward")), std::pair(5, 2));
             t.awaitOpen("third_gate");
         },
         [](OnceOnlyTest& t) {
             t.expectOpenAndStill("third_gate");
             EXPECT_EQ(t.shownAndTaken(t.coins("reward")), std::pair(5, 2));
         },
         [](OnceOnlyTest& t) {
             t.expectOpenAndStill("third_gate");
             // From the restored (5, 2) he collects the other five, which shows that they can
             // still be taken and that the first two are not given again.
             t.runTo(79.5f);
             EXPECT_EQ(t.shownAndTaken(t.coins("reward")), std::pair(0, 7));
         }},
        {"0.0.2", "the boulder, from the lantern in front of it", 93.0f, dropTheBoulder,
         expectTheBoulderLaid,
         [](OnceOnlyTest& t) {
             // Two more seconds, so that a boulder set moving after the curtain has gone is caught
             // too.
             t.wait(2.0f);
             t.expectBoulderDown();
         }},
        {"0.0.2", "the boulder, of a plate that stays down", 97.2f, dropTheBoulder,
         expectTheBoulderLaid, [](OnceOnlyTest& t) { t.expectBoulderDown(); }},
        {"0.0.2", "the bell's count, which opens the last gate", 191.0f,
         [](OnceOnlyTest& t) {
             // He crosses to and fro because the gate opens on a count, so a single visit would
             // not do.
             t.startAt({189.0f, 1.1f});
             t.walkTo(192.0f);
             t.walkTo(190.0f);
             t.walkTo(192.0f);
             t.awaitOpen("last_gate");
         },
         [](OnceOnlyTest& t) { t.expectOpenAndStill("last_gate"); },
         [](OnceOnlyTest& t) { t.expectOpenAndStill("last_gate"); }},
        {"0.0.2", "the dream, which plays again as a dream", 175.5f,
         [](OnceOnlyTest& t) {
             t.startAt({170.5f, 8.6f});
             t.lean(1);
             t.awaitLevel(true);
             // Entering the dream loads another level, so these positions belong to the dream. The
             // walk to and fro there brings on the waking.
             t.startAt({84.0f, 2.1f});
             t.walkTo(87.0f);
             t.walkTo(85.0f);
             t.walkTo(87.0f);
             t.awaitLevel(false);
         },
         nullptr,
         [](OnceOnlyTest& t) {
             t.startAt({170.5f, 8.6f});
             t.lean(1);
             t.awaitLevel(true);
             t.lean(0);
             // With the stick centred he does nothing for six seconds. If the dream had kept what
             // ended it the first time, it would be over by then.
             t.wait(6.0f);
             ASSERT_TRUE(t.level().Path()->isSubLevel()) << "the dream has ended by itself";
             t.walkTo(7.5f);
             t.waitUntil("the trail", [&] { return t.shownAndTaken(t.coins("trail")).first == 7; });
         }},
        {"0.1.1", "the spirit's stone and the hard coin it gives", 208.5f,
         [](OnceOnlyTest& t) {
             t.startAt({170.0f, 2.1f});
             const auto& spirit = *t.level().componentInChildren<KXDeerSpirit>(true);
             t.waitUntil("the spirit", [&] {
                 t.steerToward(172.0f);
                 return spirit.followingCharacter();
             });
             t.lean(0);
             t.startAt({205.5f, 2.1f});
             t.walkTo(209.0f);
             // The coin object can be found before it is given; having a body is what marks it as
             // there to be taken.
             t.waitUntil("the gift", [] {
                 return static_cast<bool>(
                     engine::findObject("gift")->component<KXObjectiveCoin>()->Body());
             });
         },
         [](OnceOnlyTest&) {
             EXPECT_TRUE(engine::findObject("gift")->component<KXObjectiveCoin>()->Body());
         },
         [](OnceOnlyTest& t) {
             const auto& gift = *engine::findObject("gift")->component<KXObjectiveCoin>();
             ASSERT_TRUE(gift.Body()) << "the gift hard coin is gone";
             for (const Ref<KXDeerStone>& stone :
                  t.level().componentsInChildren<KXDeerStone>(true)) {
                 // Stones of the Spirit type are exempt; the others must be restored as taken.
                 EXPECT_TRUE(stone->type == KXDeerStone::Type::Spirit || stone->taken);
             }
             // He starts to the left of the coin and below it, then jumps to its x. The gift is
             // the level's hard coin 3.
             t.startAt(Vec2(gift.transform().position()) + Vec2(-1.0f, -1.4f));
             t.jumpTo(gift.transform().position().x);
             EXPECT_THAT(t.level().statistics->collectedHardCoins, ::testing::Contains(3));
         }},
        {"0.1.1", "the night that fell over the gorge, where he stands", 100.0f,
         [](OnceOnlyTest& t) {
             t.startAt({118.0f, 7.5f});
             t.wait(3.5f);
         },
         [](OnceOnlyTest& t) {
             // Nothing moves before the first step of play, while the curtain is still shut.
             const auto before = engine::time::stepCount();
             t.waitUntil("the first step", [&] { return engine::time::stepCount() > before; });
             // Taken after the first step, as the state that the background must keep.
             t.backgroundAtLift = t.backgroundColours();
         },
         [](OnceOnlyTest& t) {
             // As long as the night was given to fall the first time, so a fade that starts over
             // would show.
             t.wait(3.5f);
             t.expectBackgroundAsAtLift();
         }},
    };
    for (const auto& each : cases) {
        for (const bool resumes : {false, true}) {
            SCOPED_TRACE(fmt::format("{}: {}, after {}", each.level, each.thing,
                                     resumes ? "a quit and resume" : "a lost life"));
            // A step that does not come off throws; the other rows still run.
            try {
                // A launch for each run, so a row that threw halfway does not leave the next one
                // in the middle of its level.
                launchLevel(each.level);
                each.give(*this);
                wait(5.0f);  // Checkpoints are not kept within a few seconds of each other.
                reachCheckpointAfter(each.at);
                // A resume launches the game anew, so the counts must be zero afterwards. A lost
                // life stays in the same run, so they must equal what they were just before it.
                const std::vector<int> heard =
                    resumes ? std::vector(std::size(changesHeard), 0) : countsOf(changesHeard);
                // Both return as the curtain starts to lift. `atLift` has to follow directly,
                // since any frame run in between could hide a wrong first one.
                resumes ? quitAndResume() : loseALife();
                if (each.atLift) {
                    each.atLift(*this);
                }
                EXPECT_EQ(coinsAppearing(), 0);
                awaitPlay();
                wait(1.0f);
                EXPECT_EQ(coinsAppearing(), 0);
                // Has to come before `check`, which may break a pot or open a gate itself and so
                // add to the counts.
                EXPECT_EQ(countsOf(changesHeard), heard);
                each.check(*this);
            } catch (const std::runtime_error& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace quillon::playthroughs
