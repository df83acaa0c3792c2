/*
 * Plays objectives through whole runs, storage, the file format and a cloud merge, and checks what
 * survives each of them. The fixture writes three kinds of objective and loads a record from them,
 * and play() takes one run from levelStarted through the progress calls to levelCompleted. Runs
 * share nothing but that record, so their order within a test matters. The merge and file tests
 * build their documents by hand, each entry being progress, best value and kind.
 */
#include <cmath>
#include <sstream>
#include <tuple>

#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/bson.hpp"
#include "support/engine_test.hpp"

namespace quillon {

namespace {

using Document = NVLOProgressData::ProgressData;
using MergeResult = NVLOProgressData::MergeResult;
// The values are positions in the descriptions of kinds.yaml below, 0 to 2, so the two must be
// reordered together.
enum Kind { secret, hardCoins, timed };

class ObjectivesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeContent("kinds.yaml", R"(
components:
  - NVLODescriptionData:
      descriptions:
        - {triggerId: 1, comparison: EqualTo, shortDescriptionFormat: "{0}/{1}, {2} left"}
        - {triggerId: 2, comparison: BinaryMerge, bitCount: 5}
        - {triggerId: 4, comparison: LessThanOrEqualTo, valueType: Time})");
        open();
    }

    void open() {
        // The wait below ends once record is set, so a record left from an earlier open() would
        // end it before the new one has loaded.
        record = nullptr;
        NVLOProgressData::construct(
            "Objectives", engine::load<NVLODescriptionData>("kinds"), "build1",
            [this](Ref<NVLOProgressData> loaded) { record = loaded; }, true, true);
        ASSERT_TRUE(runUntil([&] { return record != nullptr; }, 1000));
    }

    // coinBits is a bit set passed as a float: 5 is coins 0 and 2, and the target 31 is all five
    // bits. The changes do not come back in the order of this list, as both secrets objectives
    // precede the rest.
    std::vector<ObjectiveChange> play(int secrets, float coinBits, float seconds) {
        NVLOObjectiveList list;
        list.objectives = {{1, secret}, {31, hardCoins}, {60, timed}, {1, secret}};
        list.levelStarted(*record);
        for (int i = 0; i < secrets; ++i) {
            list.increaseObjectiveProgressBy(objective_triggers::secrets, 1, *record);
        }
        list.increaseObjectiveProgressBy(objective_triggers::hardCoins, coinBits, *record);
        list.increaseObjectiveProgressBy(objective_triggers::time, seconds, *record);
        return list.levelCompleted(*record, "0.0.0.-1");
    }

    std::pair<bool, float> saved(int index) const {
        // Where nothing has been saved yet, isCompleted replaces this 0 with NaN.
        float best = 0;
        const bool completed = record->isCompleted("0.0.0.-1", index, best);
        return {completed, best};
    }

    std::pair<Document, MergeResult> merge(const Document& local, const Document& cloud) const {
        MergeResult result{};
        const auto kept = record->mergeItem({std::make_shared<Document>(local)},
                                            {std::make_shared<Document>(cloud)},
                                            NVLOProgressData::DateDifference::CloudIsNewer, result);
        return {*kept.data, result};
    }

    Ref<NVLOProgressData> record;
};

TEST_F(ObjectivesTest, ExactCountsFillUpOneAfterAnother) {
    const auto one = play(1, 0, 0);
    EXPECT_TRUE(one[0].newAchieved);
    EXPECT_FALSE(one[1].newAchieved);
    EXPECT_EQ(record->kind(secret).constructShortDescription(one[1].objective), "0/1, 1 left");
    EXPECT_TRUE(play(2, 0, 0)[1].newAchieved);
}

TEST_F(ObjectivesTest, ProgressAddsUpOverRunsAndRestarts) {
    EXPECT_TRUE(std::isnan(saved(1).second));
    play(0, 5, 60.9f);
    restart();
    open();
    const ObjectiveChange slower = play(0, 2, 80).back();

    // The bits of the two runs are joined across the restart, 5 | 2 = 7, which is still short of
    // 31. A time of 60.9 meets the limit of 60 and is saved with its fraction; the later 80 must
    // not replace it.
    EXPECT_EQ(saved(1), std::pair(false, 7.0f));
    EXPECT_EQ(saved(2), std::pair(true, 60.9f));
    EXPECT_TRUE(slower.oldAchieved);
    EXPECT_FALSE(slower.newAchieved || slower.bestChanged);
    EXPECT_THROW(record->endEdit(), std::logic_error);
}

TEST_F(ObjectivesTest, TheFileKeepsItsLayout) {
    using namespace std::string_view_literals;
    std::stringstream file;
    record->write(file, {{{"0.0.1.-1", {{1, 2.0f, 4}}}}, "v"});
    const std::string bytes = file.str();
    EXPECT_LT(bytes.find("\x02version"), bytes.find("\x03progresses"));
    // The best value 2.0f is 0x40000000, written low byte first in four bytes, and is followed by
    // two int32 fields. The literal needs its sv suffix because a plain C string would end at the
    // first zero byte.
    EXPECT_NE(bytes.find("\1bv\0\0\0\0\x40\20pr\0\1\0\0\0\20di\0\4\0\0\0"sv), bytes.npos);
}

TEST_F(ObjectivesTest, AKeyDamagedIntoAnotherIsRefused) {
    std::stringstream file;
    record->write(file, {{{"0.0.1.-1", {{1, 2.0f, 4}}}}, "v"});
    const std::string sound = file.str();
    for (const auto& [from, to, error] :
         {std::tuple{"\x03progresses", "\x03progressez",
                     "The key \"progressez\" is none that the objectives record holds"},
          std::tuple{"\x10pr", "\x10pz",
                     "The key \"pz\" is none that an objective's progress holds"},
          std::tuple{"0.0.1.-1", "0.0.1.-q",
                     "The key \"0.0.1.-q\" of \"progresses\" is no level's id"},
          std::tuple{"0.0.1.-1", "0.0.1.-0",
                     "The key \"0.0.1.-0\" of \"progresses\" is no level's id"}}) {
        std::string damaged = sound;
        // Each replacement is as long as what it replaces, so the lengths stored in the file stay
        // right and reading gets as far as the key itself.
        damaged.replace(damaged.find(from), std::string_view(from).size(), to);
        std::stringstream stream(damaged);
        EXPECT_THAT([&] { record->read(stream); },
                    testing::ThrowsMessage<Pelmar::Bson::BSONError>(error));
    }
    std::stringstream stream(sound);
    EXPECT_EQ(record->read(stream)->find("0.0.1.-1")->at(0).descriptionId, 4);
}

TEST_F(ObjectivesTest, ACloudMergeKeepsTheBestOfBoth) {
    const Document local{{{"a", {{0, 5, hardCoins}, {1, 40, timed}}}}, "build1"};
    const Document cloud{
        {{"b", {{1, 1, secret}}}, {"a", {{0, 2, hardCoins}, {0, 70, timed}, {1, 1, secret}}}},
        "build1"};

    auto [merged, result] = merge(local, cloud);
    EXPECT_EQ(result, MergeResult::SaveToBothPlaces);
    const auto& level = *merged.find("a");
    ASSERT_EQ(level.size(), 3u);
    // Coin bits are joined, 5 | 2 = 7, while the timed entry keeps the lower 40 with its progress
    // of 1, although the cloud is passed as newer.
    EXPECT_EQ(level[0].bestValue, 7);
    EXPECT_EQ(std::pair(level[1].progress, level[1].bestValue), std::pair(1, 40.0f));
    EXPECT_TRUE(merged.find("b"));

    EXPECT_EQ(merge(local, local).second, MergeResult::DontSave);
    // A cloud document with another version string asks for a local save alone, not the two-way
    // save that combining them needed above.
    EXPECT_EQ(merge(local, {cloud.progresses, "build2"}).second, MergeResult::SaveToLocal);
}

}  // namespace

}  // namespace quillon
