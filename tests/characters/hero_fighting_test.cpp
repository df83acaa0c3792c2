/*
 * Puts the hero into fights and checks what he takes and what he deals out, from knockback,
 * shields and crushing to swings, stomps, slams and carried weapons. Targets are mostly dummies
 * that only count hits, while other tests place real hazards, mounts or item spawners. enter comes
 * first because it builds the level and the hero, and place then sets him down where an attack has
 * to begin. Slams need height, so those tests lift him with place and wait for land before they
 * look at the effect.
 */
#include "animation/controllers/animation_controller.hpp"
#include "characters/attacks/wind_weapon.hpp"
#include "characters/items/item_spawner.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/tuning/game_values.hpp"
#include "support/game/hero_test.hpp"

namespace quillon {

namespace {

class HeroFightingTest : public HeroTest {
protected:
    /// Something to hit, of that side, which stands 1 high.
    int& dummy(float x, int side) {
        // The doubled braces are fmt's escape for the single ones of the YAML; only the two lone
        // pairs are filled in.
        const auto target = spawn<KXDamagableWithCallback>(
            fmt::format("{{layer: enemies, position: [{}, 0.5], components: [BoxCollider: "
                        "{{trigger: true}}, KXDamagableWithCallback: {{side: {}}}]}}",
                        x, side));
        target->onTakeDamage.add([this] { ++hits_; });
        // Hands out the counter itself, so the caller's reference follows later hits. The dummies
        // of a test share it.
        return hits_;
    }

private:
    int hits_ = 0;
};

TEST_F(HeroFightingTest, AHitThrowsHimBackAndHeIsHitAgainOnceHeStopsBlinking) {
    enter({floor()});
    // The box is 30 wide, so being thrown back does not take him out of it. Only the time he
    // spends blinking keeps the next hit away.
    const auto hazard = spawn(
        "{layer: damage, components: [BoxCollider: {trigger: true, size: [30, 30]}, KXWeapon: "
        "{side: 3}]}");
    ASSERT_TRUE(runUntil([] { return hero().health() == 2; }, 0.1f));
    EXPECT_EQ(hero().velocity(), Vec2(-5.5f, 9.5f));
    EXPECT_TRUE(runUntil([] { return hero().animController().Color().a == 0; }, 0.2f));
    play(1.3f);
    EXPECT_EQ(hero().health(), 2);
    EXPECT_TRUE(runUntil([] { return hero().health() == 1; }, 0.4f));

    ASSERT_TRUE(runUntil([] { return hero().dead(); }, 2));
    // Removed before the reload, so that the full health below is not spoiled by a new hit.
    engine::destroy(hazard);
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(hero().health(), 3);
}

TEST_F(HeroFightingTest, AShieldTakesOneHitAndAWeakHitDoesNotHeal) {
    enter({floor()});
    hero().setHealth(2);
    EXPECT_TRUE(hero().gotShield());
    EXPECT_FALSE(hero().gotShield());
    // The shield takes the whole hit: the call still reports success, but only the shield is gone
    // and health stays 2.
    EXPECT_TRUE(hero().handleDamage(0.25f));
    EXPECT_FALSE(hero().hasShield());
    EXPECT_EQ(hero().Health().current(), 2);
}

TEST_F(HeroFightingTest, BeingCrushedKillsHimOnce) {
    enter({floor(),
           "{id: press, position: [0, 4], components: [Body: {kind: Kinematic}, BoxCollider: "
           "{size: [8, 2]}]}"});
    int deaths = 0;
    // isFatal adds 1 for a deadly hit and 0 for any other. The press keeps pushing for 0.2 seconds
    // after his death, which must not count as a second one.
    hero().tookDamage.add([&](const KXCharacter::TakeDamageParams& hit) { deaths += hit.isFatal; });
    engine::findObject("press")->component<engine::Body>()->setVelocity({0, -3});
    ASSERT_TRUE(runUntil([] { return hero().dead(); }, 2));
    play(0.2f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(HeroFightingTest, ALongFallDoesNotCrushHim) {
    enter({floor()});
    place({0, 50});
    ASSERT_TRUE(land());
    EXPECT_EQ(hero().health(), 3);
}

TEST_F(HeroFightingTest, AFrogsCatchComesToNothingOnceTheLevelIsGone) {
    enter({floor()});
    hero().coughtByFrog(3);
    // The level is restarted straight after the catch. The long wait lets whatever the catch had
    // put off fall due in the new level, which must stay in play.
    context().restartLevel(OpeningReason::RestartFromPauseMenu, true);
    play(5);
    EXPECT_TRUE(map().isOnPlayMode());
}

TEST_F(HeroFightingTest, ASwingHitsWhatIsInFrontOnceAndHeWalksOnMeanwhile) {
    enter({floor()});
    const int& hits = dummy(1.7f, 1);
    // The dummy stands to his right and he swings to the left, so nothing may be hit, and the
    // swing must not hold up his walk.
    press(Key::Left);
    play(0.06f);
    tap(Key::J);
    play(0.3f);
    release(Key::Left);
    EXPECT_LT(position().x, -1.5f);
    EXPECT_EQ(hits, 0);

    play(0.2f);
    place({0, 0});
    // He last walked left, so he has to be turned towards the dummy before the second swing.
    hero().controller().look(true);
    play(0.1f);
    tap(Key::J);
    play(0.5f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(engine::audio::postCount("Hero_Swing"), 2);
}

TEST_F(HeroFightingTest, HeStompsWhatHeLandsOnButNotWhatHeWalksInto) {
    enter({floor()});
    const int& hits = dummy(3, 1);
    // The dummy's box is a trigger, so he walks right through it. Only coming down on it from
    // above counts as a stomp.
    press(Key::Right);
    play(1);
    release(Key::Right);
    EXPECT_EQ(hits, 0);
    place({3, 4});
    EXPECT_TRUE(runUntil([] { return hero().velocity().y > 14; }, 1));
    EXPECT_EQ(hits, 1);
}

TEST_F(HeroFightingTest, ASlamHoversDropsAndBouncesOffAnEnemy) {
    enter({floor()});
    const int& hits = dummy(0, 1);
    // On plain ground the key starts no slam; it needs the air.
    tap(Key::K);
    EXPECT_FALSE(hero().downAttack->activeAction());

    place({0, 6});
    tap(Key::K);
    play(0.08f);
    // He hangs still for a moment before the drop. The next wait allows 0.08 seconds for the hover
    // to end.
    EXPECT_EQ(hero().velocity(), Vec2());
    ASSERT_TRUE(runUntil([] { return hero().velocity().y < 0; }, 0.08f));
    EXPECT_NEAR(hero().velocity().y, -18.5f, 0.01f);
    ASSERT_TRUE(runUntil([&] { return hits > 0; }, 1));
    EXPECT_NEAR(hero().velocity().y, 14.85f, 0.01f);
    EXPECT_EQ(hits, 1);

    play(0.3f);
    // Two tries bracket the pause between slams: 0.3 seconds after the bounce is too soon, 0.4 is
    // enough.
    tap(Key::K);
    EXPECT_FALSE(hero().downAttack->activeAction());
    play(0.1f);
    tap(Key::K);
    EXPECT_TRUE(hero().downAttack->activeAction());
}

TEST_F(HeroFightingTest, OnSpringyGroundASlamStartsFromStanding) {
    enter(
        {"{position: [0, -1], components: [BoxCollider: {size: [9, 2]}, TM2Ground: {type: "
         "/Quillon/Terrain/Ground/jumper}]}"});
    tap(Key::K);
    EXPECT_TRUE(hero().downAttack->activeAction());
}

TEST_F(HeroFightingTest, EachShieldHasItsPower) {
    enter({floor(), "{id: crate, position: [2, 0.5], components: [Body, BoxCollider]}"});
    hero().setSelectedShieldId(2);
    place({0, 12});
    tap(Key::K);
    ASSERT_TRUE(land());
    // With shield 2 the landing sends out five bullets.
    EXPECT_EQ(engine::findComponents<KXBasicBullet>().size(), 5u);

    hero().setSelectedShieldId(1);
    place({0, 4});
    tap(Key::K);
    ASSERT_TRUE(land());
    // With shield 1 the landing pushes things away: the crate started at x = 2 and was never
    // touched.
    EXPECT_GT(engine::findObject("crate")->transform().position().x, 2.5f);
}

TEST_F(HeroFightingTest, ItemsThatDoNotExistAreNeitherCarriedNorOffered) {
    enter({floor(), "{components: [KXCharacterItemSpawner: {pos: [2, 0], weaponId: 9}]}"});
    // Neither 9 nor -1 is in the lists, and the spawner in his path offers 9 as well. He must walk
    // past it and be left with 0 for both.
    hero().setSelectedWeaponId(9);
    hero().setSelectedShieldId(-1);
    press(Key::Right);
    play(1);
    EXPECT_GT(position().x, 5);
    EXPECT_EQ(hero().selectedWeaponId(), 0);
    EXPECT_EQ(hero().selectedShieldId(), 0);
}

TEST_F(HeroFightingTest, AWeaponIsHisForGoodFromTheNextCheckpoint) {
    enter({floor(), "{components: [KXCharacterItemSpawner: {pos: [2, 0], weaponId: 1}]}",
           "{include: /Quillon/Levels/checkpoint, position: [30, 0]}"});
    press(Key::Right);
    ASSERT_TRUE(runUntil([] { return hero().selectedWeaponId() == 1; }, 1));
    release(Key::Right);
    play(3);
    tap(Key::Enter);
    play(1.5f);
    tap(Key::J);
    EXPECT_EQ(hero().animController().currentAnimName(), "swing_rake");
    // He already swings the new weapon, but the saved progress still holds the old one until he
    // passes the checkpoint at x = 30.
    EXPECT_EQ(context().characterProgress()->currentWeapon, 0);

    press(Key::Right);
    ASSERT_TRUE(runUntil([] { return position().x > 32; }));
    // A newly entered level takes his weapon from the progress, so this shows that the checkpoint
    // stored it.
    enter({floor()});
    EXPECT_EQ(hero().selectedWeaponId(), 1);
}

TEST_F(HeroFightingTest, InTestModeTheArrowsFlyHimAndGodModeHealsHim) {
    enter({floor()});
    KXGameValues::Shared()->testModeEnabled = true;
    press(Key::Up);
    tap(Key::G);
    // Health is lowered after god mode is switched on, so the 3 below can only come from healing.
    hero().setHealth(1);
    play(1);
    EXPECT_GT(position().y, 5);
    EXPECT_EQ(hero().health(), 3);
}

TEST_F(HeroFightingTest, WhomHisWindBlewCountsAsItsKillForFourSeconds) {
    enter({floor(),
           "{id: hare, include: /Quillon/Mounts/hare, position: [2.2, 0], set: "
           "{NVWalkingGameCharacter: {side: 1}}}"});
    const auto& blown = *engine::findObject("hare")->component<NVWalkingGameCharacter>();
    hero().setSelectedShieldId(1);
    place({0, 4});
    EXPECT_FALSE(KXCharacter2WindBomb::countsForWindKill(blown));
    tap(Key::K);
    ASSERT_TRUE(land());
    // The checks at 3 and 5 seconds after the landing bracket the four seconds for which the wind
    // is remembered.
    play(3);
    EXPECT_TRUE(KXCharacter2WindBomb::countsForWindKill(blown));
    play(2);
    EXPECT_FALSE(KXCharacter2WindBomb::countsForWindKill(blown));
}

TEST_F(HeroFightingTest, APickupsPreviewFollowsItsItem) {
    enter({floor(), "{components: [KXCharacterItemSpawner: {pos: [9, 0]}]}"});
    auto& spawner = find<KXCharacterItemSpawner>();
    const auto preview = spawner.spawnObject(nullptr);
    // Changing the field alone does not touch the preview made earlier; the update call carries
    // the new logo over to it.
    spawner.weaponId = 2;
    spawner.updateSpawnedForEditor(*preview);
    EXPECT_EQ(preview->component<KXCharacterItemCollectable>()->spriteRenderer->sprite,
              spawner.weaponData()->weaponList[2].logo);
}

}  // namespace

}  // namespace quillon
