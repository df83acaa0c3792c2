/*
 * Follows saved progress through the stores and back: most tests fill a store or put a document
 * straight into its folder, then restart or open another store and check what is read. The
 * fixture's two file helpers go past the stores, so reading a file first finishes the pending
 * writes, and a document must be written before the store that is to read it opens. Two further
 * tests check coin arithmetic and statistics without any files.
 */
#include "engine/runtime/files.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/coin_source.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using Norvak::Storage::DataList;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;
using testing::ElementsAre;

class RecordsTest : public ContentTest {
protected:
    Ref<KXLevelProgressData> openLevels() {
        const auto store = KXLevelProgressData::construct("levels", {}, true, false);
        runFrames(3);
        return store;
    }

    /// A coin is "o" while it is there, and "-" once it has been taken.
    static std::shared_ptr<LevelProgress> progress(std::string_view coins, bool completed = true) {
        CoinData data;
        for (const char coin : coins) {
            data.bits.push_back(coin == 'o');
        }
        const auto record = std::make_shared<LevelProgress>();
        record->completed = completed;
        record->setCoinDatas({data});
        return record;
    }

    BSONObject saved(const std::string& file) {
        DataListThread::Flush();
        return BSONCodec::Load(
            engine::bytesOf(engine::files::read(options.dataDir / file).value()));
    }

    void save(const std::string& file, const BSONObject& document) {
        engine::files::writeAtomically(options.dataDir / file,
                                       engine::textOf(BSONCodec::Dump(document)));
    }
};

TEST_F(RecordsTest, ALevelRemembersItsCoinsAndUnlocksTheNext) {
    openLevels()->setItem({0, 0, 0}, progress("o--oooooo-"));
    const BSONObject document = saved("levels/l_-1000000");
    EXPECT_THAT(document.Keys(), ElementsAre("completed", "collectedCoinCount", "opened", "coins"));
    // Bits fill each byte from the lowest upwards, and a coin still there is a 1. Of "o--oooooo-",
    // coins 0 and 3 to 7 give 0b11111001 in the first byte; coin 8 is bit 0 of the second, and
    // coin 9, already taken, leaves bit 1 clear.
    EXPECT_THAT(document["coins"][0]["bts"].toBinary(), ElementsAre(0b11111001, 0b01));

    save("levels/l_-1000000 (copy)", document);
    // A neighbour that claims two thousand million coins but brings a single byte must not spoil
    // the reading of the good record.
    save("levels/l_-990000", {{"coins", Pelmar::Bson::BSONArray::of(std::vector{BSONObject{
                                            {"l", 2'000'000'000}, {"bts", engine::Bytes{0}}}})}});
    restart();
    const auto levels = openLevels();
    EXPECT_EQ(levels->Item({0, 0, 0})->coinDatas, progress("o--oooooo-")->coinDatas);
    EXPECT_TRUE(levels->isUnlocked({0, 0, 1}));
    EXPECT_FALSE(levels->isUnlocked({0, 0, 2}));
    EXPECT_TRUE(logged("(copy)"));
}

TEST_F(RecordsTest, CoinsTakenOnTwoDevicesAddUp) {
    options.cloudDir = folder / "cloud";
    const auto switchTo = [this](const char* device) {
        // The data folder is set before the restart, so that the store opened next is that
        // device's own. The cloud folder stays common to both.
        options.dataDir = folder / device;
        restart();
        return openLevels();
    };
    switchTo("phone")->setItem({0, 0, 0}, progress("---ooo"));
    switchTo("tablet")->setItem({0, 0, 0}, progress("ooo--o", false));
    // The phone is opened again because the tablet's coins did not exist at its first visit. It
    // took coins 0 to 2 and the tablet 3 and 4, hence the 5 below; completion on one device is
    // enough for both.
    switchTo("phone");
    for (const char* device : {"tablet", "phone"}) {
        const auto merged = switchTo(device)->Item({0, 0, 0});
        EXPECT_EQ(merged->collectedCoinCount, 5) << device;
        EXPECT_TRUE(merged->completed) << device;
    }
}

TEST_F(RecordsTest, CoinsGoBackIntoALevelThatKeptItsChecksumOrItsCount) {
    // The rows share one list of bits and one running index: each handles as many bits as it has
    // coins and leaves the index where the next row starts. at() throws if the rows hold more
    // coins than the list.
    struct Row : engine::Object, KXCoinSource {
        int CoinCount() const override { return static_cast<int>(coins.size()); }
        void Serialize(std::vector<bool>& bits, int& index) const override {
            for (const bool coin : coins) {
                bits.at(index++) = coin;
            }
        }
        void Deserialize(const std::vector<bool>& bits, int& index) override {
            for (auto&& coin : coins) {
                coin = bits.at(index++);
            }
        }
        std::vector<bool> coins;
    } first, second;
    const std::vector<Ref<KXCoinSource>> level{&first, &second};
    first.coins = {true, false};
    second.coins = {false};
    const CoinData data(level);
    // The halves fit the row sizes 2 and 1: the low one is their total, 3, and the high one the
    // sum of the running totals, 2 + 3 = 5.
    EXPECT_EQ(data.checksum, 3 | 5 << 16);

    // There are still three coins, now split 1 and 2, so the count matches. The bits true, false,
    // false are dealt out in order and `second` gets the last two.
    first.coins = {true};
    second.coins = {true, true};
    EXPECT_TRUE(data.apply(level));
    EXPECT_THAT(second.coins, ElementsAre(false, false));
    // Two coins cannot take three bits, so nothing may be written and the true in `second` must
    // survive.
    second.coins = {true};
    EXPECT_FALSE(data.apply(level));
    EXPECT_THAT(second.coins, ElementsAre(true));
}

TEST(CoinObjective, ThePercentageMovesInTenthsAndIsNeverNegative) {
    for (const auto& [total, needed] : {std::pair(0, 1), {10, 10}, {11, 11}, {100, 91}}) {
        EXPECT_EQ(KXLevelProgressData::MinRequiredCoinForObjective(total), needed);
    }
    // A share between two tenths goes up: 90 of 100 is 0.9, while 91 of 100 already gives 1.0. A
    // level without coins gives 0 whatever was taken.
    for (const auto& [total, taken, share] :
         {std::tuple(10, 8, 0.8f), {100, 90, 0.9f}, {100, 91, 1.0f}, {0, 5, 0.0f}, {1, 0, 0.0f}}) {
        EXPECT_FLOAT_EQ(KXLevelProgressData::CalculateCoinPercentage(total, taken), share);
    }
}

TEST_F(RecordsTest, TheBalanceIsWhatCompletedLevelsGaveLessWhatWasSpent) {
    auto levels = openLevels();
    levels->setItem({0, 0, 0}, progress("------------"));
    levels->setItem({0, 0, 1}, progress("-------"));
    levels->setItem({0, 0, 2}, progress("----", false));
    save("hero/IO", {{"unlockedWeapons", Pelmar::Bson::BSONArray::of(std::vector{3})}});
    const auto store = KXCharacterProgressData::construct("hero", "build7", {}, true, true);
    const auto hero = store->progress();
    // The completed levels gave 12 + 7 = 19, and the 4 of the unfinished one do not count.
    // Spending 10 leaves 9, which the hero read after the restart must show again.
    hero->setCoin(hero->Coin(*levels) - 10);
    hero->unlockItem(ItemType::weapon, 5);
    hero->unlockItem(ItemType::weapon, 5);
    hero->setCurrentItem(ItemType::weapon, 5);
    hero->setAchievementProgress(2, 0.5f);
    store->setProgress(hero);
    EXPECT_EQ(saved("hero/IO")["version"].stringValue(), "build7");

    restart();
    levels = openLevels();
    const auto again = KXCharacterProgressData::construct("hero", "", {}, true, true)->progress();
    EXPECT_EQ(again->Coin(*levels), 9);
    EXPECT_THAT(again->unlockedWeapons, ElementsAre(3, 5));
    EXPECT_THAT(again->unlockedShields, ElementsAre(0));
    EXPECT_EQ(again->getCurrentItem(ItemType::weapon), 5);
    EXPECT_THAT(again->achievementsProgresses, ElementsAre(0.0f, 0.0f, 0.5f));
}

TEST_F(RecordsTest, ARecordWhoseCoinsWouldOverflowTheBalanceIsDamaged) {
    constexpr int most = std::numeric_limits<int>::max();
    // The highest int less the lowest would be 4294967295, more than an int holds, so the balance
    // is expected to be 0 instead.
    save("levels/l_-1000000", {{"completed", true}, {"collectedCoinCount", most}});
    save("hero/IO", {{"coinSpent", -most - 1}});
    const auto hero = KXCharacterProgressData::construct("hero", "", {}, true, true)->progress();
    EXPECT_EQ(hero->Coin(*openLevels()), 0);
}

TEST_F(RecordsTest, AnAchievementThatIsNoNumberIsNotKeptAndTheSavedHeroStands) {
    const auto store = KXCharacterProgressData::construct("hero", "build7", {}, true, true);
    const auto hero = store->progress();
    hero->setAchievementProgress(8, 0.5f);
    store->setProgress(hero);
    DataListThread::Flush();
    const std::string sound = engine::files::read(options.dataDir / "hero/IO").value();

    hero->setAchievementProgress(8, std::nanf(""));
    EXPECT_TRUE(
        logged("the progress of the achievement 8 would be nan, which the hero's "
               "progress does not keep: it stays 0.5"));
    EXPECT_EQ(hero->getAchievementProgress(8), 0.5f);
    // Writing the field directly goes past the setter's check, so this time the save has to refuse
    // it.
    hero->achievementsProgresses[8] = std::numeric_limits<float>::infinity();
    hero->coinSpent = 5;
    store->setProgress(hero);
    EXPECT_TRUE(
        logged("a change to IO of KXCharacterProgressData is not saved: Element 8 of "
               "\"achievementsProgresses\" is inf, which the hero's progress never holds"));
    // A finite value again, so that size is the only reason left to refuse. The version text takes
    // 4194304 bytes and the rest of the record 222, which makes the 4194526 in the message.
    hero->achievementsProgresses[8] = 1.0f;
    hero->version = std::string(DataList::recordCeiling, 'v');
    store->setProgress(hero);
    EXPECT_TRUE(
        logged("a change to IO of KXCharacterProgressData is not saved: it holds 4194526 "
               "bytes, and a record holds no more than 4194304"));
    DataListThread::Flush();
    EXPECT_EQ(engine::files::read(options.dataDir / "hero/IO"), sound);
}

TEST_F(RecordsTest, PreferencesThatDoNotDecodeGiveTheDefaults) {
    save("prefs/gp", {{"type", "from the future"}});
    save("prefs/dt_Linux", {{"type", "device_type"}, {"screenJoypadType", 1}});
    const auto preferences = KXUserPreferences::contruct("prefs", {}, true, true);
    EXPECT_EQ(preferences->deviceTypePreferences()->screenJoypadType,
              KXUserPreferences::ScreenJoypadType::Dynamic);
    const auto global = preferences->globalPrefereces();
    EXPECT_TRUE(global->showSubtitles);

    global->showSubtitles = false;
    global->explainedObjectives = {2, 4};
    preferences->setGlobalPrefereces(global);
    // Reading the file also finishes the pending write, which the second store below needs, as it
    // opens the same folder without a restart.
    EXPECT_EQ(saved("prefs/gp")["showSubtitles"].int32Value(), 0);
    const auto again = KXUserPreferences::contruct("prefs", {}, true, true)->globalPrefereces();
    EXPECT_FALSE(again->showSubtitles);
    EXPECT_THAT(again->explainedObjectives, ElementsAre(2, 4));
}

TEST_F(RecordsTest, StatisticsCountAcrossSublevelsAndACopySharesThem) {
    const auto level = std::make_shared<KXGameStatistics>();
    level->coinsCollected = 3;
    // Called before the copy is made, so that the copy shares the collection and sees the
    // sub-levels added afterwards.
    level->subLevelSatistics();
    const KXGameStatistics copy = *level;
    for (const int id : {0, 1}) {
        const auto dream = level->subLevelSatistics()[id] = std::make_shared<KXGameStatistics>();
        dream->parentStatistics = level;
        dream->coinsCollected = 2;
        dream->succeed = true;
        dream->breaksDreamworldAchievement = id == 1;
    }
    // Asked of one sub-level, the sum still covers the parent and both sub-levels: 3 + 2 + 2 = 7.
    // Both succeeded, but id 1 breaks the achievement, so the copy counts only 1 as completed.
    EXPECT_EQ(level->subLevelSatistics()[0]->numberOfCollectedCoinsIncludingConnectedLevels(), 7);
    EXPECT_EQ(copy.numberOfCompletedSubLevels(), 1.0f);

    // 37 is 32 + 4 + 1, the bits 5, 2 and 0. Bit 5 is not kept, so 1 + 4 = 5 comes back.
    level->setHardCoinsFloatRepresentation(37.0f);
    EXPECT_THAT(level->collectedHardCoins, ElementsAre(0, 2));
    EXPECT_EQ(level->hardCoinsFloatRepresentation(), 5.0f);
}

}  // namespace
}  // namespace quillon
