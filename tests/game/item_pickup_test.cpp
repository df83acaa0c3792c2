/*
 * Follows an item from the pickup in the level to lasting ownership. Taking it shows a card that
 * stops time, and the hero carries the item once the card is put away, but it is unlocked only at
 * the next checkpoint. The parameterised tests run this path for a weapon and a shield, with a
 * death before or after that checkpoint and with a gamepad. The last test sets saved states
 * directly and looks at what the pickup and the hero make of them.
 */
#include "characters/items/item_spawner.hpp"
#include "engine/animation/animator.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "game/level/checkpoint.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hud_tutorial.hpp"
#include "hud/overlays/item_take_menu.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

using State = KXCharacterItemSpawner::state;
using engine::input::Key;

/// The rake and the seed pod of the garden level, and the checkpoint after each.
struct Pickup {
    const char* name;
    ItemType type;
    Vec2 place;
    float nextCheckpointX;
};

// GoogleTest finds this overload by its parameter type, and PrintToStringParamName makes the
// test's name from what it prints. A name may therefore hold only letters, digits and underscores.
void PrintTo(const Pickup& pickup, std::ostream* out) {
    *out << pickup.name;
}

class ItemPickupTest : public GameTest, public testing::WithParamInterface<Pickup> {
protected:
    static constexpr int itemId = 1;

    void SetUp() override {
        GameTest::SetUp();
        openLevel("0.0.1");
    }

    // Searched for on each call and not kept, so that after a reload the spawner of the new level
    // is found.
    static KXCharacterItemSpawner& spawner() {
        for (KXCharacterItemSpawner* candidate :
             map().componentsInChildren<KXCharacterItemSpawner>(true)) {
            if (candidate->weaponType == GetParam().type) {
                return *candidate;
            }
        }
        throw std::runtime_error("the level has no such pickup");
    }

    static int carried() {
        return GetParam().type == ItemType::weapon ? hero().selectedWeaponId()
                                                   : hero().selectedShieldId();
    }
    static const CharacterProgress& progress() { return *context().characterProgress(); }
    // Both the picture and the trigger must be on, so a false result means that at least one of
    // them is off.
    static bool pickupShows() {
        const KXCharacterItemCollectable& pickup = *spawner().item;
        return pickup.spriteRenderer->enabled() && pickup.trigger->enabled();
    }
    static bool inventoryButtonShows() { return hud().inventory->object().isActive(); }

    /// Walks into the pickup and puts its card away.
    void takeIt() {
        placeHero(GetParam().place);
        ASSERT_TRUE(runUntil([] { return engine::findComponent<KXItemTakeMenu>() != nullptr; }));
        // Time stands still while the card is up, so a scale above zero tells that it was put
        // away. Enter is tapped only after the entrance, which ignores presses, and the card is
        // looked up anew each time since it may be gone.
        ASSERT_TRUE(runUntil([] {
            const auto card = engine::findComponent<KXItemTakeMenu>();
            if (card && card->enterAnimFinished()) {
                engine::input::inject::tap(Key::Enter);
            }
            return engine::time::scale() > 0.0f;
        }));
        play(1.0f);
        ASSERT_EQ(carried(), itemId);
    }

    void dieAndComeBack() {
        // Puts him far below the level, so that he falls to his death.
        placeHero({GetParam().place.x, -20.0f});
        ASSERT_TRUE(runUntilReloaded());
    }

    /// Checkpoints count only five seconds after the level opened, or after the last one.
    void reachNextCheckpoint() {
        // Half a second more than the five seconds needed. For the rake he is then put at {112,
        // 0.5}, for the seed pod at {159.5, 3.1}.
        play(5.5f);
        placeHero({GetParam().nextCheckpointX, GetParam().place.y + 0.5f});
        play(0.5f);
    }
};

TEST_P(ItemPickupTest, ALostLifeBeforeTheNextCheckpointKeepsTheItemCarried) {
    takeIt();
    dieAndComeBack();

    EXPECT_EQ(carried(), itemId) << "it was carried at the save that taking it made";
    EXPECT_FALSE(pickupShows());
    // Carried and unlocked are separate: the save made on taking the item restores it to his hand,
    // but does not yet make it his.
    EXPECT_FALSE(progress().isItemUnlocked(GetParam().type, itemId));

    reachNextCheckpoint();
    EXPECT_EQ(spawner().State().as<std::uint8_t>(), static_cast<std::uint8_t>(State::Taken));
    EXPECT_TRUE(progress().isItemUnlocked(GetParam().type, itemId));
    EXPECT_EQ(progress().getCurrentItem(GetParam().type), itemId);
    EXPECT_TRUE(inventoryButtonShows());
}

TEST_P(ItemPickupTest, TheInventoryButtonComesWhenTheItemBecomesHisForGood) {
    takeIt();
    EXPECT_FALSE(inventoryButtonShows()) << "the inventory would hold only what he had before";

    reachNextCheckpoint();
    ASSERT_TRUE(progress().isItemUnlocked(GetParam().type, itemId));
    ASSERT_TRUE(inventoryButtonShows());
    play(0.5f);
    // With the inventory button shown, the coin counter has moved to its middle position; the half
    // second before gives it time to get there.
    EXPECT_EQ(hud().coinInnerAnchor->position(), hud().coinInnerAnchorMidPos);
    EXPECT_TRUE(hud().tutorial->inventoryTutorial.group->object().isActive());

    // This death comes after the checkpoint, so the button has to survive the reload along with
    // the item.
    dieAndComeBack();
    EXPECT_EQ(carried(), itemId);
    EXPECT_TRUE(inventoryButtonShows());
}

TEST_P(ItemPickupTest, ThePadsStartPutsTheCardAwayWithoutPausing) {
    namespace inject = engine::input::inject;
    const auto pressStart = [this] { pressPadButton(engine::input::PadButton::Command); };
    inject::attachGamepad();
    placeHero(GetParam().place);
    ASSERT_TRUE(runUntil([] { return engine::findComponent<KXItemTakeMenu>() != nullptr; }));
    // Waiting for time to stop makes sure that the first press falls into the card's entrance.
    ASSERT_TRUE(runUntil([] { return engine::time::scale() == 0.0f; }));

    pressStart();
    EXPECT_TRUE(engine::findComponent<KXItemTakeMenu>() != nullptr)
        << "its entrance ignores presses";
    EXPECT_EQ(hud().state(), HudState::Playing) << "the card still holds the game";

    ASSERT_TRUE(
        runUntil([] { return engine::findComponent<KXItemTakeMenu>()->enterAnimFinished(); }));
    // The same press must not also reach the pause menu, hence the check of the HUD state right
    // after it, before the card has gone.
    pressStart();
    EXPECT_EQ(hud().state(), HudState::Playing) << "the press that put the card away paused too";
    ASSERT_TRUE(runUntil([] { return engine::findComponent<KXItemTakeMenu>() == nullptr; }));
    play(1.0f);
    EXPECT_EQ(carried(), itemId);
    EXPECT_EQ(hud().state(), HudState::Playing);

    pressStart();
    EXPECT_EQ(hud().state(), HudState::Paused) << "once it is gone, Start pauses again";
}

INSTANTIATE_TEST_SUITE_P(, ItemPickupTest,
                         testing::Values(Pickup{"Rake", ItemType::weapon, {86.5f, 0.0f}, 112.0f},
                                         Pickup{
                                             "SeedPod", ItemType::shield, {155.0f, 2.6f}, 159.5f}),
                         testing::PrintToStringParamName());

class RestoredPickupTest : public GameTest {};

TEST_F(RestoredPickupTest, ASavedStateDecidesWhetherThePickupIsOfferedOrCarried) {
    struct Case {
        State saved;
        bool offered;
        int carried;  ///< A taken item comes from his saved equipment, not from the pickup.
        State now;
    };
    const std::array cases{
        Case{State::NotTaken, true, 0, State::NotTaken},
        Case{State::Taken, false, 0, State::Taken},
        Case{State::MyTurn, false, 1, State::MyTurn},
        Case{State::PreMyTurn, false, 1, State::MyTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.saved));
        // A new level for each case keeps the item carried in one from being counted in the next.
        playLevel("  - {position: [10, 0], components: [KXCharacterItemSpawner: {weaponId: 1}]}");
        auto& spawner = find<KXCharacterItemSpawner>();
        // Restoring PreMyTurn ends in MyTurn with the item in hand, so the state read back can
        // differ from the one saved. Taken hides the pickup but equips nothing, which leaves the
        // weapon id at 0.
        spawner.setState({static_cast<std::uint8_t>(c.saved)});
        EXPECT_EQ(spawner.item->trigger->enabled(), c.offered);
        EXPECT_EQ(spawner.item->spriteRenderer->enabled(), c.offered);
        EXPECT_EQ(hero().selectedWeaponId(), c.carried);
        EXPECT_EQ(spawner.State(), SavedState{static_cast<std::uint8_t>(c.now)});
    }
}

}  // namespace
}  // namespace quillon
