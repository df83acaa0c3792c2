/*
 * Gives a walking character one damage or attack component at a time, written as inline YAML, and
 * checks what it does to health, velocity, animation group, colour and sounds. equip comes first,
 * because strike, body, lift and run then act on that same walker. A strike only starts matters,
 * and many effects wait for an animation or a delay, so tests alternate strikes with short runs
 * and look on both sides of the expected moment. The walker has 3 health, and the strengths of the
 * strikes are chosen around that.
 */
#include "characters/actions/dummy_action.hpp"
#include "characters/attacks/combo_attack.hpp"
#include "characters/attacks/dash.hpp"
#include "characters/attacks/melee_attack.hpp"
#include "characters/damage/breakable.hpp"
#include "characters/damage/collision_damage.hpp"
#include "characters/damage/damage_action.hpp"
#include "characters/damage/delayed_damage.hpp"
#include "characters/damage/spawn_on_death.hpp"
#include "engine/audio/audio.hpp"
#include "walker_test.hpp"

namespace quillon {

namespace {

using FightingTest = WalkerTest;

// The attacks name this box in attackCol by its id, so the string has to go into the same equip
// call as the attack.
constexpr auto blade = "{id: blade, layer: damage, components: [BoxCollider: {trigger: true}]}";

TEST_F(FightingTest, AReactionDependsOnTheAttackersSide) {
    auto& hurt = equip<NVWCExtendedDamagable>(
        "NVWCExtendedDamagable: {character: self, priority: 9, defaultValues: [Enemy_Hurt, "
        "Enemy_Die, 5, 6, 0], data: {pairs: [{key: 4, value: [0, 0, 5, 6, -5000]}]}}");
    body().setVelocity({2, 0});
    EXPECT_TRUE(hurt.handleDamage(nullptr, strike()->component<KXSided>()));
    // The blow replaces the motion he had: 2 to the right becomes 1.75 to the left, with 4.75
    // upwards.
    EXPECT_THAT(body().velocity(), IsNear(Vec2(-1.75f, 4.75f), 0.001f));
    EXPECT_FALSE(hurt.handleDamage(nullptr, nullptr));

    // The forced call gets the same null arguments that handleDamage has just refused, and must
    // still go through.
    hurt.handleDamageForced(nullptr, nullptr, 5);
    // The counts cover the sided strike and the forced hit together, so the two must add up to one
    // post of each sound.
    EXPECT_EQ(engine::audio::postCount("Enemy_Hurt"), 1);
    EXPECT_EQ(engine::audio::postCount("Enemy_Die"), 1);
    run(3);
    EXPECT_EQ(group(), 6);
    EXPECT_TRUE(hurt.activeAction());
}

TEST_F(FightingTest, DelayedDamageIsTakenWhenItsAnimationEnds) {
    equip<KXWCDoNothingOnDeath>(
        "KXWCDoNothingOnDeath: {character: self, side: 1, takeDamageAnimGroup: 5, dieAnimGroup: "
        "6}");
    strike(3);
    // The strike is enough to kill, but the damage waits for the clip of group 5. The two runs
    // bracket its end, between 0.5 and 0.8 seconds.
    run(0.5f);
    EXPECT_FALSE(walker->dead());
    run(0.3f);
    EXPECT_TRUE(walker->dead());
}

TEST_F(FightingTest, ABreakableShowsItsHealthAndFadesAway) {
    equip<NVWCBreakable>(
        "NVWCBreakable: {character: self, side: 8, animGroupsForHealths: [16, 12], "
        "breakeAnimGroup: 5, dieAnimGroup: 6}");
    // Health 3 is more than the two groups listed, so the last, 12, is shown. After the strike of
    // 2 and the clip of group 5, health is 1 and the first, 16, is shown.
    EXPECT_EQ(group(), 12);
    strike(2);
    run(0.2f);
    EXPECT_EQ(group(), 5);
    run(0.5f);
    EXPECT_EQ(group(), 16);
    strike();
    run(0.8f);
    // Fading comes before removal: he is nearly transparent here but still exists. Later the
    // reference itself tests false, because the object is gone.
    EXPECT_LT(walker->animController().Color().a, 0.03f);
    run(0.7f);
    EXPECT_FALSE(walker);
}

TEST_F(FightingTest, ADeathThrowsOutAFanOfCharactersOnce) {
    writeContent("young.yaml",
                 "{include: /walker, components: [NVWalkingCharacterAnim: {character: self, "
                 "priority: 2, actions: [time: 0.5]}]}");
    equip<NVWCSpawnCharacterOnDeath>(
        "NVWCSpawnCharacterOnDeath: {character: self, characterToSpawn: /young, spawnAnimPriority: "
        "70}");
    // Setting zero twice must set off the death once only. A second fan would make more than the
    // three characters counted below, which are the walker and two young ones.
    walker->health.setCurrent(0);
    walker->health.setCurrent(0);

    const auto all = engine::findComponents<NVWalkingGameCharacter>();
    ASSERT_EQ(all.size(), 3u);
    // 7.07 is 10 times the cosine of 45 degrees, so the two leave at speed 10, one up to the right
    // and one up to the left.
    EXPECT_THAT(all[1]->controller->rb().velocity(), IsNear(Vec2(7.07f, 7.07f), 0.01f));
    EXPECT_THAT(all[2]->controller->rb().velocity(), IsNear(Vec2(-7.07f, 7.07f), 0.01f));
    EXPECT_FALSE(all[1]->facingRight());
    const auto entrance = all[2]->activeAction();
    // The spawner lends the entrance its own priority of 70 while it plays. Once its 0.5 seconds
    // are over, the 2 from young.yaml must be back.
    EXPECT_EQ(entrance->priority(), 70);
    run(0.6f);
    EXPECT_EQ(entrance->priority(), 2);
}

TEST_F(FightingTest, ABumpHurtsItsReceiver) {
    equip<NVWCBaseDamagable>("NVWalkingCharacterDamagable: {character: self}");
    // Added in code rather than by YAML, so the receiver of the damage has to be set by hand.
    walker->addComponent<NVWCDamageOnCollision>()->damagable = walker->component<IDamagable>();
    spawn("{position: [0, 2], components: [Body, BoxCollider]}");
    ASSERT_TRUE(runUntil([&] { return walker->health.current() < 3; }, 1));
    // The wait ends at any loss below 3, so this makes sure that one bump costs exactly 1.
    EXPECT_EQ(walker->health.current(), 2);
}

TEST_F(FightingTest, ASwingInTheAirHangsAndThenGivesTheSpeedBack) {
    auto& swing = equip<KXCharacter2MeleeAttack>(
        "KXCharacter2MeleeAttack: {character: self, attackCol: blade, animGroup: 19, attackDelay: "
        "0.1, attackTime: 0.1}",
        "", blade);
    lift();
    body().setVelocity({10, 8});
    ASSERT_TRUE(swing.attack());
    EXPECT_FALSE(swing.attack());
    // The swing cancels the vertical speed and cuts the horizontal from 10 to 3. The refused
    // second attack must not cut it again.
    EXPECT_THAT(body().velocity(), IsNear(Vec2(3, 0), 0.001f));

    std::string struck;
    // Samples fall at 0.08, 0.16, 0.24 and 0.32 seconds. The blade is on from 0.1 to 0.2, so only
    // the second sample finds it enabled.
    for (int step = 0; step < 4; ++step) {
        run(0.08f);
        struck += swing.attackCol->enabled() ? 'x' : '-';
    }
    EXPECT_EQ(struck, "-x--");
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.2f);
    run(0.1f);
    EXPECT_EQ(body().gravityScale(), 1);
    // Only the horizontal speed is given back; the 8 upwards is lost.
    EXPECT_EQ(body().velocity().x, 10);
}

TEST_F(FightingTest, AComboPlaysAsManyHitsAsWereAskedForAndItHas) {
    auto& combo = equip<NVWCComboAttack>(
        "NVWCComboAttack: {character: self, animGroup: 18, attacks: [&hit {attackCol: blade, "
        "attackTime: 0.1}, *hit, *hit]}",
        "", blade);
    std::vector<std::string> clips;
    combo.onAttack.add([&] { clips.push_back(walker->animController().currentAnimName()); });
    // Requests made while a hit is playing are stored up to the three attacks listed, so the
    // fourth is refused. The group has two clips, so the third hit starts again with the first.
    EXPECT_TRUE(combo.attack() && combo.attack() && combo.attack());
    EXPECT_FALSE(combo.attack());
    run(2.5f);
    EXPECT_THAT(clips, testing::ElementsAre("take_weapon", "take_shield", "take_weapon"));
    EXPECT_FALSE(combo.activeAction());
}

TEST_F(FightingTest, ADashIsLevelAndNeedsGroundBeforeTheNext) {
    auto& dash = equip<NVWCDash>("NVWCDash: {character: self, dashAnimGroup: 5}");
    lift();
    ASSERT_TRUE(dash.handleAction());
    run(0.3f);
    EXPECT_THAT(body().velocity(), IsNear(Vec2(15, 0), 0.01f));
    // By now the dash is over but he is still in the air, so the next is refused. The two further
    // seconds bring him to the ground.
    run(0.4f);
    EXPECT_FALSE(dash.handleAction());
    run(2);
    EXPECT_TRUE(dash.handleAction());
}

TEST_F(FightingTest, ABreakableThatTwoHitsFinishInOneStepStillGoes) {
    equip<NVWCBreakable>(
        "NVWCBreakable: {character: self, side: 8, animGroupsForHealths: [16], breakeAnimGroup: 5, "
        "dieAnimGroup: 6}");
    strike(2);
    // No time passes between the strikes, so the second arrives before the first has played out.
    // Together they take 4 from a health of 3.
    strike(2);
    EXPECT_TRUE(runUntil([&] { return !walker; }, 3));
}

TEST_F(FightingTest, WhileItsOwnerIsBusyABodyChangesSidesAndAWeaponPlaysNothing) {
    auto& busy = equip<NVWCDummyAction>(
        "NVWCDummyAction: {character: self, priority: 45}, KXCaracterDamageArea: {character: self, "
        "side: 1, sideIfCantInterrupt: 9}, KXCharacterWeaponAnim: {character: self, "
        "maxPriorityForAnim: 10, animGroupId: 5}");
    const auto area = walker->component<KXCaracterDamageArea>();
    // A hit counts as played only if the current clip id changes, so the id is read on both sides
    // of the call.
    const auto playsOnHit = [&] {
        const int before = walker->animController().currentAnimId();
        walker->component<KXCharacterWeaponAnim>()->handleHit({});
        return walker->animController().currentAnimId() != before;
    };
    // Priority 45 is above the 10 that the weapon may interrupt, and it also makes the body report
    // side 9. Interrupting the action must undo both at once.
    busy.handleAction();
    EXPECT_EQ(area->Side(), 9);
    EXPECT_FALSE(playsOnHit());
    walker->interrupCurrentAction();
    EXPECT_EQ(area->Side(), 1);
    EXPECT_TRUE(playsOnHit());
}

}  // namespace

}  // namespace quillon
