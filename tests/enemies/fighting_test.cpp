/*
 * Puts one enemy at a time into a running level and plays out its attacks, its answer to damage
 * and its brain. Most tests give meet() the components as YAML text and the ids of the actions to
 * poll, then place the hero or strike the enemy, let time pass with play() or runUntil(), and read
 * the state back from the enemy, its controller or a component found by type. The components name
 * one another by id, so an attack that is declared but not polled starts only through another
 * component. The hero stands at x 0 until a test places him.
 */
#include "characters/actions/kinematic_jump.hpp"
#include "enemies/attacks/charge_attack.hpp"
#include "enemies/attacks/melee_attack.hpp"
#include "enemies/brains/airborne_brains.hpp"
#include "enemies/brains/attack_selector.hpp"
#include "enemies/brains/shooter_brains.hpp"
#include "enemies/damage_reaction.hpp"
#include "enemies/spawners/game_character.hpp"
#include "enemy_test.hpp"
#include "input/schemes/base_control.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {
namespace {

using FightingTest = EnemyTest;

// The area is live from 0.3 s to 0.5 s after the swipe begins. The id lets other components start
// this attack, as the charging shooter and the mushroom striker do.
constexpr std::string_view melee = R"(NVWalkingCharacterMeleeAttack: {id: swipe, character: self,
    attackArea: foe.claw, detectRadius: 2, animGroupIndex: 2, attackEffectDelay: 0.3, attackEffectTime: 0.2})";
// The bullet starts 3 above the walker, which is 1 tall, and leaves 0.1 s into the attack.
constexpr std::string_view shot = R"(NVWCSimpleRangeAttack: {id: shot, character: self, priority: 3,
    bulletRes: /bullet, animGroupIndex: 2, throwOffset: [0, 3], velocity: 1, throwDelay: 0.1})";

TEST_F(FightingTest, AMeleeWalkerSeesTheHeroTurnsAndStrikesInItsWindow) {
    NVWalkingGameCharacter& enemy = meet(12, melee, "swipe");
    const Ref<Probe> heard = listenTo(&find<KXGameCharacter>(), {1});
    // The enemy at 12 is 4.5 away, inside the detector's smaller distance of 5, so it finds the
    // hero and turns left to him.
    placeHero({7.5f, 0});
    play(0.2f);
    EXPECT_EQ(heard->heard(), "1");
    EXPECT_FALSE(enemy.facingRight());
    // Now 9 away, beyond the larger distance of 8, so the target is dropped.
    placeHero({3, 0});
    play(0.2f);
    EXPECT_FALSE(enemy.Target());

    // At 1.5 away the hero is inside the swipe's detectRadius of 2. The wait ends on the step in
    // which the attack takes hold of the enemy, and the times below count from there.
    placeHero({10.5f, 0});
    ASSERT_TRUE(runUntil([&] { return !enemy.availableForActions(); }));
    const engine::Collider& claw = *find<NVWalkingCharacterMeleeAttack>().attackArea;
    // The three samples fall at 0.26 s, 0.36 s and 0.52 s, on either side of the window's opening
    // at 0.3 s and just after its end at 0.5 s.
    play(0.26f);
    EXPECT_FALSE(claw.enabled());
    play(0.1f);
    EXPECT_TRUE(claw.enabled());
    EXPECT_EQ(hero().health(), 2);
    play(0.16f);
    EXPECT_FALSE(claw.enabled());
}

// The enemy is held by a Ref, not by a plain reference, because the test outlives it and asks at
// the end whether it is gone.
TEST_F(FightingTest, TwoHitsApartKillItAndOnlyItsFirstDeathPays) {
    const Ref<NVWalkingGameCharacter> enemy = meet(12, melee, "swipe");
    auto& node = find<KXGameCharacter>();
    const Ref<Probe> heard = listenTo(&node, {0});
    int coins = 0;
    map().coinCollected.add([&](int amount) { coins += amount; });

    strike(*enemy);
    play(0.2f);
    // This blow comes 0.2 s after the first and takes nothing, so one hit of 1 leaves 1.8 - 1 =
    // 0.8. The third blow, 0.4 s after the first, counts again and kills.
    strike(*enemy);
    EXPECT_FLOAT_EQ(enemy->health.current(), 0.8f);
    play(0.2f);
    strike(*enemy);
    EXPECT_EQ(heard->heard(), "0");
    EXPECT_EQ(coins, 5);

    // The body lies on the ground for a while after death, then drops through it, and is destroyed
    // only when it is far below.
    play(0.9f);
    EXPECT_GT(enemy->bottom().y, -0.1f);
    play(3);
    EXPECT_LT(enemy->bottom().y, -20);
    play(0.2f);
    EXPECT_FALSE(enemy);

    const auto collector =
        spawn<KXGameCharacterCollector>("components: [KXGameCharacterCollector]");
    // The wire has to be there before the spawn, since the new body goes out through it and
    // KillAll reaches only what the collector was given.
    node.wires.push_back({collector, 0, static_cast<int>(KXGameCharacter::Out::Body)});
    send(&node, KXGameCharacter::In::Spawn);
    send(collector, KXGameCharacterCollector::In::KillAll);
    // Reading the probe also clears it, so this "0" is the second death. The node reports it, yet
    // the coins stay at 5.
    EXPECT_EQ(heard->heard(), "0");
    EXPECT_EQ(coins, 5);

    // The hero's death loads the level again after a checkpoint. The node is looked up anew,
    // because the old reference belongs to the level that is gone, and it still knows that its
    // coins were paid.
    map().checkPointReached(nullptr);
    hero().handleDamage(99);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_TRUE(find<KXGameCharacter>().coinCollected);
}

TEST_F(FightingTest, DamagePilesUpBeforeAFlinchAndTheWalkGoesOnAfterIt) {
    // A walk at a share of its speed goes on at that share.
    for (const float share : {1.0f, -0.4f}) {
        SCOPED_TRACE(share);
        NVWalkingGameCharacter& enemy = meet(20, "", "");
        auto& reaction = find<KXWalkingCharacterSqueezeDetector>();
        // Each blow adds 1: the first sum of 1 stays under 1.5 and the second of 2 goes over it.
        // Health is raised to 3 because the second blow would kill at the usual 1.8.
        reaction.knockbackResistance = 1.5f;
        enemy.health.setCurrent(3);
        enemy.controller->walkWithDirection(2, share);
        strike(enemy);
        EXPECT_FALSE(reaction.activeAction());
        // Long enough for the next blow to count; one after 0.2 s would take nothing.
        play(0.4f);
        strike(enemy);
        EXPECT_TRUE(reaction.activeAction());
        EXPECT_FALSE(enemy.controller->walking());
        // Outlasts the flinch. The walk must come back with both its speed and its share, so for
        // -0.4 the current speed is 2 * -0.4 = -0.8.
        play(1.1f);
        EXPECT_EQ(enemy.controller->currentWalkSpeed(), 2 * share);
        EXPECT_EQ(enemy.controller->WalkDirection(), share);
    }
}

TEST_F(FightingTest, APeriodicShooterPatrolsALedgeForAMinuteWithoutFalling) {
    NVWalkingGameCharacter& enemy =
        meet(20, std::string(shot) + R"(,
        NVWCReturnOnCliff: {id: cliff, character: self, checkDistance: 0.8},
        NVWCPeriodicFireAI: {id: brain, character: self, attacker: shot, cliffHandler: cliff, period: 2, walkSpeed: 2})",
             "brain", "  - {position: [20, 3.5], components: [BoxCollider: {size: [8, 1]}]}");
    // The ledge is 1 thick around y 3.5, so its top is at 4. meet() sets only x, so the enemy is
    // lifted to just above it here.
    enemy.tr().setPosition2D({20, 4.02f});
    float left = 20;
    float right = 20;
    int shots = 0;
    // A step is 0.02 s, so 3000 of them make the minute.
    for (int step = 0; step < 3000; ++step) {
        runFrames();
        left = std::min(left, enemy.bottom().x);
        right = std::max(right, enemy.bottom().x);
        // bullets() returns a list of its own, so destroying while going through it is fine. Each
        // bullet goes in the step it is seen, so none is counted twice.
        for (const Ref<KXBasicBullet>& bullet : bullets()) {
            ++shots;
            bullet->destroy();
        }
        ASSERT_GT(enemy.bottom().y, 3.9f);
    }
    // The ledge runs from 16 to 24; passing 17.5 and 22.5 shows that the enemy uses nearly all of
    // it and does not turn early.
    EXPECT_LT(left, 17.5f);
    EXPECT_GT(right, 22.5f);
    EXPECT_NEAR(shots, 20, 1);  // About one every 3 s of the minute.
}

TEST_F(FightingTest, TheSpittersPatrolTurnsAndResumesAWalkAtTheShareItWasAskedFor) {
    playLevel(R"(
  - {include: /Quillon/Enemies/spitter, position: [20, 4.02]}
  - {position: [20, 3.5], components: [BoxCollider: {size: [4, 1]}]})");
    NVWalkingGameCharacter& spitter = *find<KXGameCharacter>().chr->character;
    const TBCharacterControllerBase& legs = *spitter.controller;
    // After a flinch the brain takes up the walk that it finds.
    spitter.controller->walkWithDirection(1.5f, -0.5f);
    // The flinch interrupts the walk at half of 1.5 to the left, and the wait lasts until the
    // brain is in charge again.
    strike(spitter);
    ASSERT_TRUE(runUntil([&] { return spitter.activeAction() == &find<NVWCPeriodicFireAI>(); }));
    int turns = 0;
    int resumes = 0;
    float direction = legs.WalkDirection();
    // Gives up after 2000 steps, or 40 s, so a brain that stops turning or walking fails the
    // counts below and does not hang the test.
    for (int step = 0; step < 2000 && (turns < 2 || resumes < 2); ++step) {
        const bool walked = legs.walking();
        runFrames();
        if (!legs.walking()) {
            continue;
        }
        // The share may change its sign at an edge but not its size, and the speed stays apart
        // from it. Standing steps are skipped above, as there is no walk to compare.
        ASSERT_EQ(std::abs(legs.WalkDirection()), 0.5f) << "after " << turns << " turns";
        ASSERT_EQ(legs.currentWalk().speed, 1.5f);
        resumes += !walked;
        // exchange() hands back the direction of the last walking step and stores the new one. A
        // turn made while standing is therefore counted at the next walking step.
        turns += legs.WalkDirection() != std::exchange(direction, legs.WalkDirection());
        ASSERT_GT(spitter.bottom().y, 3.9f);
    }
    EXPECT_GE(turns, 2);
    EXPECT_GE(resumes, 2);
}

// The areas are mirrored with the enemy, which faces left to the hero 3 away. The two that reach 4
// ahead hold him and the one behind does not, so the choice is between weights 1 and 3, and
// TurnBack is never picked.
TEST_F(FightingTest, TheSelectorPicksByWeightAmongTheAreasThatHoldTheTarget) {
    NVWalkingGameCharacter& enemy =
        meet(3, R"(NVAttackSelectorAI: {id: brain, character: self, detector: foe.sense,
        attacks: [{weight: 1, attack: brain, action: 0, targetArea: [0, -1, 4, 2]},
                  {weight: 3, attack: brain, action: 1, targetArea: [0, -1, 4, 2]},
                  {weight: 1, attack: brain, action: 2, targetArea: [-4, -1, 4, 2]}],
        customActions: [{type: Wait}, {type: SetWalkInput, value: 0.01}, {type: TurnBack}]})",
             "brain");
    play(0.3f);
    EXPECT_FALSE(enemy.facingRight());
    int walked = 0;
    for (int roll = 0; roll < 400; ++roll) {
        // Putting the enemy back before each roll keeps the hero in the same areas, whatever the
        // last action moved.
        enemy.tr().setPosition2D({3, 0.01f});
        runFrames();
        walked += enemy.controller->walking();
    }
    // Walking has 3 of the 4 weights in play, so 400 * 3/4 = 300. The spread of such a count is
    // about 9, which makes 35 a margin of four spreads.
    EXPECT_NEAR(walked, 300, 35);
}

TEST_F(FightingTest, AFullyChargedShooterCountersAHitUnhurt) {
    NVWalkingGameCharacter& enemy =
        meet(20,
             fmt::format(R"({}, {}, NVChargingShooterAI: {{id: brain, character: self,
        attack: shot, meleeAttack: swipe, chargingAnmGroup: 2, chargeDelay: 1, shootDelay: 2, side: 1}})",
                         shot, melee),
             "brain");
    // The hero is 20 away, so charging needs no target. The blow must come in this state to be
    // countered without loss of health.
    ASSERT_TRUE(runUntil([] { return find<NVChargingShooterAI>().fullyCharged(); }));
    strike(enemy);
    EXPECT_FLOAT_EQ(enemy.health.current(), 1.8f);
    EXPECT_TRUE(find<NVWalkingCharacterMeleeAttack>().activeAction());

    // At 4 away the hero is inside the detector's 5, and now the shot follows.
    placeHero({16, 0});
    EXPECT_TRUE(runUntil([] { return !bullets().empty(); }));
}

TEST_F(FightingTest, AFleeingShooterJumpsAwayTwiceAndThenShoots) {
    NVWalkingGameCharacter& enemy = meet(3,
                                         std::string(shot) +
                                             ", NVWCFleeingShooterAI: {id: brain, character: self, "
                                             "attack: shot, jumpVelocity: [1, 8]}",
                                         "brain");
    int jumps = 0;
    bool airborne = false;
    ASSERT_TRUE(runUntil([&] {
        const bool high = enemy.bottom().y > 1;
        // Counts the step in which the enemy first rises above 1. The exchange is skipped while it
        // is low, so the next line has to clear the flag for the following jump.
        jumps += high && !std::exchange(airborne, high);
        airborne = high;
        return !bullets().empty();
    }));
    EXPECT_EQ(jumps, 2);
    EXPECT_GT(enemy.bottom().x, 4);
}

TEST_F(FightingTest, AChargeEndsEarlyOnAHitOrAWall) {
    const std::string charge =
        R"(NVWalkingCharacterChargeAttackAuto: {id: rush, character: self, detectRadius: 5, side: 1,
        attackArea: foe.claw, chargeAnimGroup: 1, endAnimGroup: 2, successfulAttackAnimGroup: 2, chargeTime: 4})";
    NVWalkingGameCharacter& enemy =
        meet(4.5f, charge, "rush", "  - {position: [2, 0.5], components: [BoxCollider]}");
    enemy.controller->clearWalkFlag();
    auto& rush = find<NVWalkingCharacterChargeAttack>();
    // The box at 2 stands between the enemy and the hero. The area is off after 1 s, far short of
    // the chargeTime of 4, so the wall ended the rush.
    play(0.6f);
    EXPECT_TRUE(rush.attackArea->enabled());
    play(0.4f);
    EXPECT_FALSE(rush.attackArea->enabled());

    ASSERT_TRUE(runUntil([&] { return rush.attackArea->enabled(); }));
    // The hit is handed over directly, and the area and the walk must stop at once, with no step
    // in between.
    rush.component<KXSided>()->handleHit({});
    EXPECT_FALSE(rush.attackArea->enabled());
    EXPECT_FALSE(enemy.controller->walking());
}

TEST_F(FightingTest, JumpsAndDashesLandWhereTheyAim) {
    const std::pair<std::string_view, float> cases[] = {
        {"NVWCJumpAttack: {id: leap, character: self, attackArea: foe.claw, detectRadius: 5, "
         "jumpHeight: 3, jumpAnimGroup: 2}",
         0},
        {"KXChargingDash: {id: leap, character: self, chargeAnimGroup: 2, dashSpeed: 6}", -3},
    };
    for (const auto& [attack, landing] : cases) {
        NVWalkingGameCharacter& enemy = meet(4, attack, "leap");
        ASSERT_TRUE(runUntil([&] { return enemy.bottom().y > 1; }));
        // The hero leaves once the enemy is in the air, so the landing shows that the aim was
        // fixed before. The jump comes down where he stood at 0, the dash 3 beyond.
        placeHero({30, 0});
        ASSERT_TRUE(runUntil([&] { return enemy.bottom().y < 0.1f; }));
        EXPECT_NEAR(enemy.bottom().x, landing, 0.4f) << attack;
    }
}

TEST_F(FightingTest, AFlyerSleepsUntilItSeesTheHeroAndThenHoversOverHim) {
    NVWalkingGameCharacter& enemy = meet(12, R"(
        NVWCFloatingSleeper: {id: sleep, character: self, targetDetector: foe.sense, sleepGravityScale: 2},
        NVFloatingFollowerAI: {id: follow, character: self, detector: foe.sense})",
                                         "sleep, follow");
    EXPECT_EQ(enemy.controller->rb().gravityScale(), 2);
    placeHero({8, 0});
    play(0.2f);
    EXPECT_EQ(enemy.controller->rb().gravityScale(), 1);
    // Waking has put the scale back to 1. The hover is tried at a tenth of the weight, which the
    // brain leaves as set.
    enemy.controller->rb().setGravityScale(0.1f);
    EXPECT_TRUE(
        runUntil([&] { return glm::distance(enemy.center(), hero().character().top()) < 1; }));
}

TEST_F(FightingTest, AWebSpiderChasesTheFirstToComeAndReturnsToItsNest) {
    playLevel();
    const auto spider = spawn<NVWCWebSpider>(R"(
        include: /figure
        position: [10, 10]
        components:
          - Body: {gravityScale: 0, angularDrag: 20, drag: 5}
          - NVFloatingMover
          - NVWalkingGameCharacter: {controller: self, walkSpeed: 3, actions: [brain]}
          - TBCharacterController: {feet: self, animController: self, walkForce: 40}
          - NVWCWebSpider: {id: brain, character: self})");
    const auto prey = [&](int x) {
        return spawn<engine::Collider>(fmt::format(
            "{{position: [{}, 8], components: [Body: {{kind: Kinematic}}, BoxCollider]}}", x));
    };
    const auto reaches = [&](Vec2 point) {
        return runUntil([&] { return glm::distance(spider->rb().position(), point) < 0.3f; });
    };
    const std::array caught{prey(13), prey(7)};
    send(spider, NVWCWebSpider::In::Entered, caught[0]);
    send(spider, NVWCWebSpider::In::Entered, caught[1]);
    EXPECT_TRUE(reaches({13, 8}));
    // The prey vanishes without a Left message, and the spider must still drop it and turn to the
    // second one.
    engine::destroy(caught[0]->object());
    EXPECT_TRUE(reaches({7, 8}));
    send(spider, NVWCWebSpider::In::Left, caught[1]);
    EXPECT_TRUE(reaches({10, 10}));
}

TEST_F(FightingTest, AWalkerStrikesAtAMushroomInItsWay) {
    // No action is polled and the hero is far off, so the swipe can start only through the
    // mushroom component.
    NVWalkingGameCharacter& enemy = meet(
        20, std::string(melee) + ", KXWCAttackMushroom: {character: self, attackAction: swipe}",
        "");
    context().GrowthManager()->growMushroom({22, 0}, {22, 1}, map().rb, {0, 1}, 0);
    enemy.controller->walk(2);
    EXPECT_TRUE(runUntil([] { return find<NVWalkingCharacterMeleeAttack>().activeAction(); }, 1));
}

TEST_F(FightingTest, ACowardRunsOutFromUnderTheHeroAndThenFacesHim) {
    NVWalkingGameCharacter& enemy = meet(
        20.5f, "KXWCRunAwayFromTarget: {id: flee, character: self, minHeight: 1, runDistance: 3}",
        "flee", "  - {position: [20, 2.5], components: [Body: {kind: Static}, BoxCollider]}");
    placeHero({20, 3.05f});
    play(3);
    // The run is measured from the hero at 20, which gives about 23; from the start at 20.5 it
    // would end near 23.5, out of the tolerance.
    EXPECT_NEAR(enemy.bottom().x, 22.7f, 0.3f);
    EXPECT_FALSE(enemy.facingRight());
}

TEST_F(FightingTest, ASquisherWalksIntoRangeAndThenJumpsOnTheHero) {
    NVWalkingGameCharacter& enemy = meet(
        5, R"(NVKinematicJump: {id: hop, character: self, priority: 1, setups: [animationGroup: 2]},
        KXWCStaticSquishAttack: {id: squish, character: self, kinematicJump: hop, maxJumpDistance: 3})",
        "squish");
    ASSERT_TRUE(runUntil([&] { return enemy.activeAction().as<NVKinematicJump>() != nullptr; }));
    // The walk from 5 ends where the distance to the hero has shrunk to maxJumpDistance, and only
    // then does the jump become the active action.
    EXPECT_NEAR(enemy.bottom().x, 3, 0.15f);
}

TEST_F(FightingTest, AStrollerWalksAndWaitsByTurns) {
    const NVWalkingGameCharacter& enemy = meet(20, R"(NVWCSpiderWalk: {id: stroll, character: self,
        walkState: {minTime: 2, maxTime: 2}, idleState: {minTime: 1, maxTime: 1}})",
                                               "stroll");
    const auto walking = [&] { return enemy.controller->walking(); };
    // Waits for a walk to begin, so that the first time measured is a whole phase. Equal minTime
    // and maxTime make the phases exact.
    ASSERT_TRUE(runUntil(walking));
    EXPECT_NEAR(timeUntil([&] { return !walking(); }), 2, 0.1f);
    EXPECT_NEAR(timeUntil(walking), 1, 0.1f);
}

}  // namespace
}  // namespace quillon
