/*
 * Tests buying in the market and equipping in the inventory, together with the player's progress
 * that both read and write. The fixture writes a set of five wares and starts a level, and its
 * helpers change the progress, open the market and buy the first offer. That offer is weapon 1 at
 * a price of 400. The later tests do the same through keys alone, where the position of the cursor
 * matters.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/ui/ui.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hud_tutorial.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/market.hpp"
#include "hud/in_level/market_cell.hpp"
#include "level_objects/spawners/market.hpp"
#include "support/game/game_test.hpp"
#include "support/game/selection.hpp"

namespace quillon {
namespace {

using Norvak::Storage::DataList;

class MarketTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeContent("Tests/wares.yaml", R"(
            type: KXMarketItemSet
            items: [{itemId: 0}, {type: shield}, {itemId: 1}, {itemId: 2}, {type: shield, itemId: 1}]
            prices: {prices: [{itemId: 1, cost: 7}, {itemId: 1}]}
        )");
        playLevel();
    }

    static KXMarketHud& market() { return *hud().marketHud; }
    static WeaponSelectMenu& inventory() { return *hud().weaponMenu; }

    // Fetches the progress, lets the caller edit it and hands it back through the setter, so the
    // context is told of each change.
    static void change(engine::FunctionRef<void(CharacterProgress&)> edit) {
        const auto progress = context().characterProgress();
        edit(*progress);
        context().setCharacterProgress(progress);
    }

    void openMarket() {
        hud().showItems(*engine::load<KXMarketItemSet>("Tests/wares"), {2, 1, 0});
        // Gives the market time to open before a test clicks in it or opens another menu.
        run(1.0f);
    }

    void buyFirstOffer(int coins) {
        change([coins](CharacterProgress& progress) { progress.setCoin(coins); });
        openMarket();
        market().cells()[0]->component<engine::ui::Button>()->onClick();
        // Buying takes two steps: the click chooses the offer, and this call buys what is chosen.
        market().reflectionBuy();
    }

    // Counts the cells that exist under the market, so it also shows whether cells of an earlier
    // opening were left behind.
    static std::size_t offerCount() {
        return market().componentsInChildren<KxMarketMenuItem>().size();
    }
};

TEST_F(MarketTest, ExactlyThePriceBuysEquipsAndKeepsAnItem) {
    buyFirstOffer(400);
    run(0.5f);
    EXPECT_EQ(market().decreasingAmountText->text, "-400");
    EXPECT_EQ(market().totalCoinText->text, "0");
    EXPECT_EQ(hero().selectedWeaponId(), 1);
    EXPECT_TRUE(hud().inventory->object().isActive());
    // The market was opened without the sound that belongs to the pause menu.
    EXPECT_EQ(engine::audio::postCount("UI_Pause"), 0);

    const Ref<engine::ui::Group> hint = hud().tutorial->inventoryTutorial.group;
    EXPECT_FALSE(hint->object().isActive()) << "on a narrow screen it hides the close button";
    tap(engine::input::Key::Escape);
    run(1.0f);
    EXPECT_FALSE(hud().Paused());
    EXPECT_TRUE(hint->object().isActive()) << "the hint points at the new button in play";
    hud().inventoryClick();
    run(1.0f);
    EXPECT_FALSE(hint->object().isActive());

    // A fresh level gives the hero the bought weapon again, so the choice outlives the level it
    // was made in.
    playLevel();
    EXPECT_EQ(hero().selectedWeaponId(), 1);
}

TEST_F(MarketTest, OneCoinShortBuysNothing) {
    buyFirstOffer(399);
    // A refused purchase must leave the coins, the item and the progress as they were, and answer
    // with one sound.
    EXPECT_EQ(context().characterProgress()->Coin(), 399);
    EXPECT_FALSE(context().characterProgress()->isItemUnlocked(ItemType::weapon, 1));
    EXPECT_EQ(engine::audio::postCount("UI_Wrong"), 1);
}

TEST_F(MarketTest, ListsOwnedItemsOnlyToFillAnEmptyingStand) {
    openMarket();
    // Five wares give three offers, because the two that the player owns from the start are left
    // out.
    EXPECT_EQ(offerCount(), 3u);
    hud().pauseClick();
    run(1.0f);

    change([](CharacterProgress& progress) { progress.unlockedWeapons = {0, 1, 2}; });
    openMarket();
    // With weapons 0 to 2 owned, shield 1 is the only ware left to sell. One owned item is listed
    // before it, so that the stand shows two.
    ASSERT_EQ(offerCount(), 2u);
    EXPECT_TRUE(market().cells()[0]->Owned());
    EXPECT_FALSE(market().cells()[1]->Owned());
}

TEST_F(MarketTest, TheInventoryEquipsWhatIsOwnedAndKeepsItsMarkWhenReopened) {
    change([](CharacterProgress& progress) { progress.unlockItem(ItemType::shield, 2); });
    hud().inventoryClick();
    run(1.0f);
    const auto& shields = inventory().shieldList.buttons;
    EXPECT_TRUE(shields.at(1)->locked());
    shields.at(2)->button->onClick();
    // The click equips at once: both the hero in the level and the stored progress must change.
    EXPECT_EQ(hero().selectedShieldId(), 2);
    EXPECT_EQ(context().characterProgress()->currentShield, 2);
    EXPECT_FALSE(inventory().title.at(0)->text.empty());

    // The first toggle closes the inventory and the second opens it again, so the marks are set
    // anew from the progress.
    for (int toggle = 0; toggle < 2; ++toggle) {
        hud().inventoryClick();
        run(1.0f);
    }
    EXPECT_TRUE(shields.at(2)->animator->isInState("equipped"));
    EXPECT_TRUE(shields.at(0)->animator->isInState("unequipped"));
}

TEST_F(MarketTest, AnInventoryOpenedWhileSavesLoadStillLocksWhatIsNotOwned) {
    // Marks a load as under way while the inventory opens. It has to be ended again, and the
    // frames after that let the menu fill in its locks.
    DataList::objectStartedLoading();
    hud().inventoryClick();
    run(1.0f);
    DataList::objectEndLoading();
    runFrames(2);
    EXPECT_TRUE(inventory().weaponList.buttons.at(1)->locked());
}

TEST_F(MarketTest, TheStandOpensItWithTheCursorOnItsFirstWareThoughADirectionIsHeld) {
    using engine::input::Key;
    playLevel("- {include: /Quillon/Market/market, position: [6, 0]}");
    // Right stays down from the walk to the stand until the market has opened. If the held key
    // counted as a new push, the cursor would leave the first ware.
    engine::input::inject::key(Key::Right, true);
    ASSERT_TRUE(runUntil([] { return find<KXMarketSpawner>().open(); }, 3.0f));
    tap(Key::J);
    ASSERT_TRUE(runUntil([] { return hud().state() == HudState::Market; }, 3.0f));
    run(1.0f);
    const auto& firstWare = *market().cells()[0]->component<engine::ui::Selectable>();
    EXPECT_EQ(&selectedElement(), &firstWare) << selectedElement().object().name();

    // Released before Enter, so that the press meets the ware under the cursor and no direction.
    engine::input::inject::key(Key::Right, false);
    tap(Key::Enter);
    run(1.0f);
    EXPECT_EQ(hud().state(), HudState::Market) << "the first press chooses, and closes nothing";
    EXPECT_TRUE(market().descriptionParent->activeSelf());
}

TEST_F(MarketTest, KeysAloneBuyAnItemAndChangeBackFromIt) {
    change([](CharacterProgress& progress) { progress.setCoin(400); });
    tap(engine::input::Key::Right);
    openMarket();
    chooseByKeys(*market().cells()[0]);
    chooseByKeys(engine::findObject("buy")->transform());
    ASSERT_EQ(hero().selectedWeaponId(), 1);

    // The inventory button is chosen while the market is still open, so this also covers the
    // change from one menu to the other.
    chooseByKeys(*hud().inventory);
    run(1.0f);
    ASSERT_EQ(hud().state(), HudState::Inventory);
    chooseByKeys(*inventory().weaponList.buttons.at(0));
    EXPECT_EQ(hero().selectedWeaponId(), 0);
}

}  // namespace
}  // namespace quillon
