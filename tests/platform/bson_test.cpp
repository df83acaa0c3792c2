#include "platform/storage/bson.hpp"

#include "platform/storage/stored_settings.hpp"
#include "support/engine_test.hpp"

namespace quillon::Pelmar::Bson {
namespace {

using engine::Bytes;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bson, AFloatTakesFourBytes) {
    EXPECT_EQ(BSONCodec::Dump({{"a", 1.5f}}),
              (Bytes{12, 0, 0, 0, 0x01, 'a', 0, 0, 0, 0xC0, 0x3F, 0}));
    EXPECT_EQ(BSONCodec::Dump({}), (Bytes{5, 0, 0, 0, 0}));
}

TEST(Bson, EveryKindComesBackInTheOrderOfInsertion) {
    const DateTime date(std::chrono::milliseconds(1'700'000'000'123));
    BSONObject written{{"z", "fern"},
                       {"list", BSONArray::of(std::vector{4, 5})},
                       {"big", std::int64_t{1} << 40},
                       {"bytes", Bytes{0, 255}},
                       {"flag", true},
                       {"date", date},
                       {"none", {}},
                       {"inner", BSONObject{{"x", 0.1f}}}};
    written.set("z", "moss");

    const BSONObject read = BSONCodec::Load(BSONCodec::Dump(written));
    EXPECT_EQ(read.Keys(), written.Keys());
    EXPECT_EQ(read["z"].stringValue(), "moss");
    EXPECT_EQ(read["list"][1].toInt(), 5);
    EXPECT_EQ(read["big"].toLong(), std::int64_t{1} << 40);
    EXPECT_EQ(read["bytes"].toBinary(), (Bytes{0, 255}));
    EXPECT_TRUE(read["flag"].boolValue());
    EXPECT_EQ(read["date"].toDateTime(), date);
    EXPECT_TRUE(std::isnan(read["none"].toFloat()));
    EXPECT_EQ(read["inner"]["x"].toFloat(), 0.1f);
}

TEST(Bson, NumbersConvertAndOtherKindsDoNot) {
    EXPECT_EQ(BSONValue(-2.9f).toInt(), -2);
    EXPECT_EQ(BSONValue(5.0f).stringValue(), "5");
    EXPECT_TRUE(BSONValue(5)["key"].isNone());
    EXPECT_THROW(BSONObject()["key"], BSONError);
    EXPECT_THAT(
        [] { BSONArray().toInt(); },
        ThrowsMessage<BSONError>("Original type is Array. Cannot convert from Array to Int32"));
}

TEST(Bson, AnArrayEndsAtItsFirstMissingIndex) {
    Bytes bytes = BSONCodec::Dump({{"a", BSONObject{{"1", 11}, {"0", 10}, {"3", 13}}}});
    bytes[4] = 0x04;
    const BSONArray array = BSONCodec::Load(bytes)["a"].asArray();
    ASSERT_EQ(array.Count(), 2);
    EXPECT_EQ(array[0].toInt(), 10);
}

TEST(Bson, HostileBytesAreRefused) {
    const std::vector<Bytes> cases = {
        {20, 0, 0, 0, 0x02, 'a', 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0},  // A string of 2 GB.
        {20, 0, 0, 0, 0x05, 'a', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0},    // Minus one byte.
        {11, 0, 0, 0, 0x0A, 'a', 0, 0x0A, 'a', 0, 0},                 // A repeated key.
        {12, 0, 0, 0, 0x01, 'a', 0, 0},                               // Cut short.
    };
    for (const Bytes& bytes : cases) {
        EXPECT_THROW(BSONCodec::Load(bytes), std::runtime_error);
    }
    EXPECT_THAT(
        [] {
            BSONCodec::Load(Bytes{9, 0, 0, 0, 0x07});
        },
        ThrowsMessage<BSONError>("Don't know elementType=7"));

    Bytes bottomless;
    for (int depth = 0; depth < 100'000; ++depth) {
        bottomless.insert(bottomless.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0x03, 0});
    }
    EXPECT_THAT([&] { BSONCodec::Load(bottomless); },
                ThrowsMessage<BSONError>(HasSubstr("nested")));
}

using StoredSettingsTest = EngineTest;

TEST_F(StoredSettingsTest, DocumentsOfAnyLengthSurviveARestart) {
    for (const std::string key : {"a", "ab", "abc"}) {
        stored_settings::setObject(key, {{key, -7}});
        restart();
        EXPECT_EQ(stored_settings::getObject(key, {})[key].toInt(), -7);
    }
}

}  // namespace
}  // namespace quillon::Pelmar::Bson
