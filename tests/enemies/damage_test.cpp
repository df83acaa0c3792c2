/*
 * Checks what follows when the game's own enemies are hurt or killed: achievements, the sound
 * switch, armour, bites and dropped heals. Each test loads a real enemy at x = 30, then either
 * strikes it through hit() or sets its health directly. Results are read from the shared services,
 * such as the achievement progress and the audio switch, or from the objects left in the level.
 */
#include "animation/cutout/animation.hpp"
#include "enemies/damage_reaction.hpp"
#include "enemies/spawners/game_character.hpp"
#include "enemy_test.hpp"
#include "engine/audio/audio.hpp"
#include "game/context/level_context.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/pickups/heal.hpp"
#include "platform/social/achievements.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {
namespace {

class EnemyDamageTest : public EnemyTest {
protected:
    /// One of the game's own, out of the hero's sight.
    KXWalkingCharacterSqueezeDetector& meetReal(std::string_view kind) {
        playLevel(fmt::format("  - {{include: /Quillon/Enemies/{}, position: [30, 0]}}", kind));
        return find<KXWalkingCharacterSqueezeDetector>();
    }

    // Forces one point of damage from side 4. The weapon's name is what tells one hit from
    // another.
    void hit(IDamagable& victim, std::string_view weaponName = "stick") {
        const auto weapon = spawn<KXSided>(
            fmt::format("{{name: {}, components: [KXSided: {{side: 4}}]}}", weaponName));
        victim.handleDamageForced(nullptr, weapon, 1);
    }

    static float progressOf(int achievement) {
        return context().characterProgress()->getAchievementProgress(achievement);
    }
};

TEST_F(EnemyDamageTest, OnlyTheKillingWeaponCountsForItsAchievement) {
    // The spear strikes first and does not kill; one of the two later hits does, so the spear's
    // progress stays at 0.
    KXWalkingCharacterSqueezeDetector& beetle = meetReal("beetle");
    hit(beetle, "v_spear");
    hit(beetle, "v_spread_seed");
    hit(beetle, "v_spread_seed");
    EXPECT_EQ(progressOf(achievementIds::spearKill), 0);
    EXPECT_EQ(progressOf(achievementIds::spreadKill), 1);
}

TEST_F(EnemyDamageTest, TheSoundSwitchAndTheArmourFollowTheHealth) {
    // The cast to a reference throws if the warden's detector is of another type, so the test
    // cannot go on with the wrong one.
    auto& warden = dynamic_cast<KXWalkingCharacteDamagableSoundSwitch&>(meetReal("warden"));
    const Ref<TBAnimation> look = warden.anim().as<TBAnimation>();
    const auto heard = [&] {
        return engine::audio::switchValue(warden.switchGroup, look->object());
    };
    EXPECT_TRUE(look->findNode("shell")->enabled);
    EXPECT_EQ(heard(), warden.switchStates.back());

    // Low but above zero, so the changes come from the wound and not from death.
    warden.character->health.setCurrent(0.4f);
    play(2);
    EXPECT_FALSE(look->findNode("shell")->enabled);
    EXPECT_EQ(heard(), warden.switchStates.front());
}

TEST_F(EnemyDamageTest, TheWardenHurtsAHeroWhoStandsWhereItChoosesToBite) {
    for (const float gap : {1.6f, 2.0f, 2.25f}) {
        // A new level for each gap, as a hero hurt in the round before would pass the check
        // without being bitten.
        meetReal("warden");
        placeHero({30.0f - gap, 0.0f});
        play(6.0f);
        EXPECT_LT(hero().health(), 3) << gap;
    }
}

TEST_F(EnemyDamageTest, ANodeThrowsUpOneHealHoweverManyOfItsEnemiesDie) {
    meetReal("beetle");
    // Makes the drop certain, so that a missing second heal cannot be put down to chance.
    KXGameValues::Shared()->gamePlayMonsterDropHealProbability = 1;
    KXGameCharacter& node = find<KXGameCharacter>();
    node.chr->character->health.setCurrent(0);
    const Ref<KXHealBody> heal = find<KXHealBody>();
    play(0.4f);
    ASSERT_TRUE(heal);
    EXPECT_GT(heal->Tr().position().y, 2);

    // Waits out the minimum period between items, so that the period cannot be what holds back a
    // second heal.
    play(KXHeal::MIN_ITEM_SPAWN_PERIOD);
    send(&node, KXGameCharacter::In::Spawn);
    // `node.chr` is read again here, since the node has spawned another enemy by now.
    node.chr->character->health.setCurrent(0);
    runFrames(2);
    EXPECT_THAT(engine::findComponents<KXHealBody>(), testing::ElementsAre(heal));
}

}  // namespace
}  // namespace quillon
