/*
 * Checks the BSON codec from both sides: what Dump writes is read back by Load, and bytes altered
 * by hand must be refused with an error that tells the offset. Most tests dump a small document,
 * assert its size so that the fixed offsets into it stay true, and then change single bytes or
 * lengths. The last tests cover documents padded with zeros and settings that must outlast a
 * restart.
 */
#include "platform/storage/bson.hpp"

#include <cstring>
#include <sstream>

#include "platform/storage/stored_settings.hpp"
#include "support/engine_test.hpp"

namespace quillon::Pelmar::Bson {
namespace {

using engine::Bytes;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bson, AFloatTakesFourBytes) {
    // Four bytes of length, the type, the key with its zero, four bytes of float and the closing
    // zero make 12. Standard BSON gives type 0x01 eight bytes, so a reader of that kind cannot
    // take these documents. 1.5f is 0x3FC00000, stored lowest byte first.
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
    // Setting a key that is already there replaces its value, so "moss" must be read back below
    // and the key must not appear twice, which Load would refuse.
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
    // Conversion cuts towards zero: -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(BSONValue(-2.9f).toInt(), -2);
    EXPECT_EQ(BSONValue(5.0f).stringValue(), "5");
    // Looking up a key in a number gives none, while a key missing from an object throws.
    EXPECT_TRUE(BSONValue(5)["key"].isNone());
    EXPECT_THROW(BSONObject()["key"], BSONError);
    EXPECT_THAT(
        [] { BSONArray().toInt(); },
        ThrowsMessage<BSONError>("Original type is Array. Cannot convert from Array to Int32"));
}

TEST(Bson, AnArrayWhoseKeysAreNotItsIndexesIsRefused) {
    const auto arrayOf = [](BSONObject elements) {
        Bytes bytes = BSONCodec::Dump({{"a", std::move(elements)}});
        // Byte 4 is the type of the first element, right after the length. An object and an array
        // share one layout, so changing 0x03 to 0x04 makes an array with whatever keys the object
        // had. The array starts at byte 7, after the length, the type and the key "a" with its
        // zero, and this is the offset in the errors below.
        bytes[4] = 0x04;
        return bytes;
    };
    const struct {
        const char* name;
        BSONObject elements;
        std::string error;
    } cases[] = {
        {"out of order",
         {{"1", 11}, {"0", 10}, {"3", 13}},
         "Element 0 of the array at byte 7 has another key than \"0\""},
        {"an index missing",
         {{"0", 10}, {"1", 11}, {"3", 13}},
         "Element 2 of the array at byte 7 has another key than \"2\""},
        {"a damaged index",
         {{"0", 10}, {";", 11}},
         "Element 1 of the array at byte 7 has another key than \"1\""},
        {"a leading zero",
         {{"00", 10}},
         "Element 0 of the array at byte 7 has another key than \"0\""},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { BSONCodec::Load(arrayOf(each.elements)); },
                    ThrowsMessage<BSONError>(each.error))
            << each.name;
    }
    const BSONArray array =
        BSONCodec::Load(arrayOf({{"0", 10}, {"1", 11}, {"2", 12}}))["a"].asArray();
    ASSERT_EQ(array.Count(), 3);
    EXPECT_EQ(array[2].toInt(), 12);
}

TEST(Bson, HostileBytesAreRefused) {
    const std::vector<Bytes> cases = {
        {13, 0, 0, 0, 0x02, 'a', 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0},  // A string of 2 GB.
        {13, 0, 0, 0, 0x05, 'a', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0},    // Minus one byte.
        {11, 0, 0, 0, 0x0A, 'a', 0, 0x0A, 'a', 0, 0},                 // A repeated key.
        {12, 0, 0, 0, 0x01, 'a', 0, 0},                               // Cut short.
    };
    for (const Bytes& bytes : cases) {
        EXPECT_THROW(BSONCodec::Load(bytes), std::runtime_error);
    }
    EXPECT_THAT(
        [] {
            // The length of 9 is true and the last byte is 0, so the unknown type is the one thing
            // left to refuse.
            BSONCodec::Load(Bytes{9, 0, 0, 0, 0x07, 'a', 0, 0, 0});
        },
        ThrowsMessage<BSONError>("Don't know elementType=7"));

    // Each document holds the next under the empty key, and every length is true.
    constexpr int depth = 100'000;
    Bytes bottomless;
    for (int level = 0; level < depth; ++level) {
        // Each level adds 7 bytes: four of length, the type 0x03, the zero of the empty key and
        // its own closing zero. The outermost is 5 + 700,000 = 700,005 bytes long, which fits in
        // 24 bits, so the fourth length byte can stay 0.
        const std::int32_t length = 5 + 7 * (depth - level);
        bottomless.insert(bottomless.end(), {static_cast<std::uint8_t>(length),
                                             static_cast<std::uint8_t>(length >> 8),
                                             static_cast<std::uint8_t>(length >> 16), 0, 0x03, 0});
    }
    bottomless.insert(bottomless.end(), {5, 0, 0, 0, 0});
    // One closing zero for each level, which makes the whole as long as the first length says.
    // Load must then stop at its limit on nesting, not at a wrong length.
    bottomless.resize(bottomless.size() + depth, 0);
    EXPECT_THAT([&] { BSONCodec::Load(bottomless); },
                ThrowsMessage<BSONError>(HasSubstr("nested")));
}

TEST(Bson, ADocumentEndsWhereItsLengthSaysOrIsRefused) {
    const Bytes sound = BSONCodec::Dump(
        {{"n", 7}, {"inner", BSONObject{{"x", 1}}}, {"list", BSONArray::of(std::vector{4, 5})}});
    // The lengths and messages below rest on this layout. The element "n" fills bytes 4 to 10, the
    // inner document 18 to 29, the list 36 to 54, and byte 55 is the closing zero. A change to the
    // keys or values above moves all of these.
    ASSERT_EQ(sound.size(), 56U);
    constexpr std::size_t inner = 18;
    constexpr std::size_t list = 36;
    const auto withLength = [&](std::size_t at, std::int32_t length, Bytes bytes) {
        // The length is copied as the host stores it, which matches BSON only on a little-endian
        // machine.
        std::memcpy(bytes.data() + at, &length, sizeof length);
        return bytes;
    };
    // With a length of 64 the old closing zero at byte 55 is no longer the last byte, so it is
    // read as the type of one more element.
    Bytes longOverZeros = withLength(0, 64, sound);
    longOverZeros.resize(64, 0);
    Bytes flipped = sound;
    // The second length byte goes from 0 to 255, which adds 255 * 256 = 65,280 to 56 and gives the
    // 65,336 of the error.
    flipped[1] ^= 0xFF;

    // A document inside another may not use the outer one's closing zero. With an outer length of
    // 30, the inner one at byte 18 has 30 - 1 - 18 = 11 bytes, one under its 12. In the same way
    // the inner one has 56 - 1 - 18 = 37 bytes at most, and the list 19. A list length of 12 ends
    // it at byte 47, which is the type 0x10 of its second element.
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"all zero", Bytes(sound.size(), 0),
         "The document at byte 0 is 0 bytes long, under the 5 of an empty one"},
        {"cut short", Bytes(sound.begin(), sound.begin() + 40),
         "The document at byte 0 is 56 bytes long, but only 40 are there for it"},
        {"too short", withLength(0, 9, sound),
         "The elements of the document at byte 0 run on to byte 11, past its length of 9 bytes"},
        {"too short for the inner one", withLength(0, 30, sound),
         "The document at byte 18 is 12 bytes long, but only 11 are there for it"},
        {"too long, over zeros", longOverZeros, "Don't know elementType=0"},
        {"a flipped byte", flipped,
         "The document at byte 0 is 65336 bytes long, but only 56 are there for it"},
        {"negative", withLength(0, -1, sound),
         "The document at byte 0 is -1 bytes long, under the 5 of an empty one"},
        {"inner too long", withLength(inner, 100, sound),
         "The document at byte 18 is 100 bytes long, but only 37 are there for it"},
        {"inner too short", withLength(inner, 11, sound),
         "The elements of the document at byte 18 run on to byte 29, past its length of 11 "
         "bytes"},
        {"inner zero", withLength(inner, 0, sound),
         "The document at byte 18 is 0 bytes long, under the 5 of an empty one"},
        {"array zero", withLength(list, 0, sound),
         "The document at byte 36 is 0 bytes long, under the 5 of an empty one"},
        {"array one element short", withLength(list, 12, sound),
         "The document at byte 36 ends in the byte 0x10, not in 0"},
        {"array past the outer end", withLength(list, 21, sound),
         "The document at byte 36 is 21 bytes long, but only 19 are there for it"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { BSONCodec::Load(each.bytes); }, ThrowsMessage<BSONError>(each.error))
            << each.name;
    }

    Bytes followed = sound;
    followed.insert(followed.end(), {1, 2, 3});
    // A stream may hold more after the document: Load takes the 56 bytes that the length tells and
    // leaves the other three unread. Given as Bytes, the same surplus is an error, as the next
    // test shows.
    std::istringstream stream(std::string(engine::textOf(followed)));
    EXPECT_EQ(BSONCodec::Load(stream)["list"][1].toInt(), 5);
    EXPECT_EQ(stream.tellg(), 56);
    EXPECT_EQ(BSONCodec::Load(Bytes{5, 0, 0, 0, 0}).Count(), 0);
}

TEST(Bson, BytesThatAreNotBsonAreRefused) {
    const Bytes sound = BSONCodec::Dump(
        {{"key", "text"}, {"inner", BSONObject{{"flag", true}}}, {"list", BSONArray()}});
    // The key's text starts at byte 5 and its string at 9, with four bytes of length, "text" at 13
    // to 16 and the closing zero at 17. The inner document starts at 25, its boolean is byte 35,
    // and the empty array fills 43 to 47.
    ASSERT_EQ(sound.size(), 49U);
    constexpr std::size_t key = 5;
    constexpr std::size_t text = 9;
    constexpr std::size_t flag = 35;
    const auto with = [&](std::size_t at, std::uint8_t byte, Bytes bytes = {}) {
        // No bytes given means a fresh copy of the sound document, so nested calls change several
        // bytes of one copy, the innermost first.
        bytes = bytes.empty() ? sound : bytes;
        bytes.at(at) = byte;
        return bytes;
    };
    Bytes followed = sound;
    followed.insert(followed.end(), {0, 0, 7});

    // The UTF-8 cases differ in kind: 0xC0 can start no character, 0xE2 needs two more bytes that
    // do not follow, 0xED 0xA0 0x80 encodes a surrogate, and 0xC1 0x81 spells "A" in two bytes. A
    // string's length counts its closing zero, so even an empty string has a length of 1.
    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"a key not UTF-8", with(key + 1, 0xC0), "The key at byte 5 is not UTF-8"},
        {"a key cut inside a character", with(key + 2, 0xE2), "The key at byte 5 is not UTF-8"},
        {"a key of an encoded surrogate", with(key + 2, 0x80, with(key + 1, 0xA0, with(key, 0xED))),
         "The key at byte 5 is not UTF-8"},
        {"a string not UTF-8", with(text + 4, 0xFF), "The string at byte 9 is not UTF-8"},
        {"an overlong string", with(text + 5, 0x81, with(text + 4, 0xC1)),
         "The string at byte 9 is not UTF-8"},
        {"a string whose last byte is not 0", with(text + 8, 'x'),
         "The string at byte 9 ends in the byte 0x78, not in 0"},
        {"a string of no bytes", with(text, 0),
         "The string at byte 9 is 0 bytes long, under the 1 of an empty one"},
        {"an inner document whose last byte is not 0", with(flag + 1, 0x41),
         "The document at byte 25 ends in the byte 0x41, not in 0"},
        {"an array whose last byte is not 0", with(sound.size() - 2, 1),
         "The document at byte 43 ends in the byte 0x01, not in 0"},
        {"a document whose last byte is not 0", with(sound.size() - 1, 0xFF),
         "The document at byte 0 ends in the byte 0xff, not in 0"},
        {"a boolean of 2", with(flag, 2), "The boolean at byte 35 is 2, where it may be 0 or 1"},
        {"bytes after the document", followed,
         "3 bytes follow the document, which ends at byte 49"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { BSONCodec::Load(each.bytes); }, ThrowsMessage<BSONError>(each.error))
            << each.name;
    }
    // The three bytes of the euro sign replace "tex" and leave the last "t", so no length has to
    // change and the check must let them pass.
    const Bytes euro = with(text + 6, 0xAC, with(text + 5, 0x82, with(text + 4, 0xE2)));
    EXPECT_EQ(BSONCodec::Load(euro)["key"].stringValue(), "\xE2\x82\xACt");
}

TEST(Bson, WhatIsReadIsSavedAgainByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside the strings, which a plain literal would end at. The
    // length, not the first zero, must tell where a string ends. The subtype of binary data has to
    // survive too, or the final comparison fails.
    const Bytes stored = BSONCodec::Dump({{"zeros", "ab\0"s},
                                          {"inner zero", "a\0b"s},
                                          {"\xE2\x82\xAC", "\xF0\x9F\x8C\xBF"},
                                          {"user bytes", BSONValue(Bytes{1, 2}, 0x80)},
                                          {"plain bytes", Bytes{3}}});
    const BSONObject read = BSONCodec::Load(stored);
    EXPECT_EQ(read["zeros"].stringValue(), "ab\0"s);
    EXPECT_EQ(read["inner zero"].stringValue(), "a\0b"s);
    EXPECT_EQ(read["user bytes"].binarySubtype(), 0x80);
    EXPECT_EQ(read["plain bytes"].binarySubtype(), 0);
    EXPECT_EQ(BSONCodec::Dump(read), stored);
}

TEST(Bson, NinetyNineDocumentsMayLieInsideTheOutermost) {
    // Each round wraps the document in another under the empty key, so nested(99) is 100 documents
    // counting the outermost, the deepest that Load takes.
    const auto nested = [](int inside) {
        BSONObject document;
        for (int level = 0; level < inside; ++level) {
            document = BSONObject{{"", document}};
        }
        return BSONCodec::Dump(document);
    };
    EXPECT_NO_THROW(BSONCodec::Load(nested(99)));
    EXPECT_THAT([&] { BSONCodec::Load(nested(100)); },
                ThrowsMessage<BSONError>("The document is nested too deeply"));
}

TEST(Bson, SettingsSavedWithTheirWholeBufferAreReadWithItsZeros) {
    Bytes padded = BSONCodec::Dump({{"a", 1}});
    // The document itself takes 12 bytes, so 244 zeros follow it. LoadPadded allows these, but
    // still looks at each byte up to the end: a 7 far into the padding, at byte 200, is refused.
    padded.resize(256, 0);
    EXPECT_EQ(BSONCodec::LoadPadded(padded)["a"].toInt(), 1);
    padded[200] = 7;
    EXPECT_THAT([&] { BSONCodec::LoadPadded(padded); },
                ThrowsMessage<BSONError>(
                    "The byte at 200, after the document, is 0x07 where only zero bytes may "
                    "follow it"));
}

using StoredSettingsTest = EngineTest;

TEST_F(StoredSettingsTest, DocumentsOfAnyLengthSurviveARestart) {
    // The objects take 12, 13 and 14 bytes, so lengths that are no multiple of four are covered as
    // well.
    for (const std::string key : {"a", "ab", "abc"}) {
        stored_settings::setObject(key, {{key, -7}});
        restart();
        EXPECT_EQ(stored_settings::getObject(key, {})[key].toInt(), -7);
    }
}

}  // namespace
}  // namespace quillon::Pelmar::Bson
