#pragma once

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/bson_value.hpp"

namespace quillon::Pelmar::Bson {

/// Turns documents into the bytes of the save format and back.
///
/// The format is BSON with one difference that every stored file depends on: element type 0x01
/// is a 4-byte float, not a double. Bytes that are not BSON throw: a document whose length is not
/// where its elements end or whose last byte is not 0, a key or string that is not UTF-8, a
/// boolean other than 0 or 1. What is read is written back as it was, binary subtypes and zero
/// bytes inside strings included.
class BSONCodec {
public:
    /// The bytes must hold one document and nothing after it.
    static BSONObject Load(engine::ByteView bytes);
    /// A document at the start of a buffer of which the rest is zero bytes, as the settings that
    /// were saved with a whole memory buffer are.
    static BSONObject LoadPadded(engine::ByteView bytes);
    /// Reads one document from the current position, and leaves the stream just behind it.
    static BSONObject Load(std::istream& stream);
    /// Whether the bytes begin with a whole document, whatever follows it: a damaged record that
    /// was refused for what it holds still does, where random bytes or a record cut short do not.
    static bool BeginsWithDocument(engine::ByteView bytes);

    static engine::Bytes Dump(const BSONObject& document);
    static void Dump(const BSONObject& document, std::ostream& stream);

private:
    explicit BSONCodec(engine::ByteView bytes)
        : bytes_(bytes), reader_(bytes), limit_(static_cast<std::int64_t>(bytes.size())) {}

    BSONObject decodeDocument();
    BSONArray decodeArray();
    std::pair<std::string, BSONValue> decodeElement();
    BSONValue decodePayload(BSONValue::ValueType type);
    std::string decodeCString();
    std::string decodeString();
    bool decodeBoolean();

    engine::ByteView bytes_;
    engine::MemoryReader reader_;
    /// How far the document being read may reach: the end of the bytes, or the final byte of the
    /// document around it.
    std::int64_t limit_;
    int depth_ = 0;
};

/// Throw for text that a record's writer may be given but its reader would refuse: text that is
/// not UTF-8, and in a key, a zero byte, which would end it early. The codec writes what it is
/// given, as its checks would cost every long recording.
void refuseUnreadableKey(std::string_view key);
void refuseUnreadableString(std::string_view text);

/// A set of kinds of value.
class Kinds {
public:
    constexpr Kinds() = default;
    constexpr Kinds(std::initializer_list<BSONValue::ValueType> kinds) {
        for (const BSONValue::ValueType kind : kinds) {
            bits_ |= 1U << static_cast<unsigned>(kind);
        }
    }
    constexpr bool has(BSONValue::ValueType kind) const {
        return ((bits_ >> static_cast<unsigned>(kind)) & 1U) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }
    /// As in "Single, Int32 or Int64".
    std::string names() const;

private:
    unsigned bits_ = 0;
};

/// What a record keeps under one key: every kind of value that a build of the game has written
/// there, and for an array, those of its elements.
struct Field {
    std::string_view key;
    Kinds kinds;
    Kinds elements = {};  ///< Of an array. Empty leaves them to the reader.
    /// A float here, or in the array, may be NaN, which stands for "not set". No float of a record
    /// may be infinite, and none other NaN.
    bool notSetAllowed = false;
};

/// Throws for a key that is none of those the record keeps, as a damaged byte makes of a known
/// one, and for a value of a kind that the record never holds there, as a damaged type byte
/// makes: the field would silently take its default, or another number, and be saved so.
void refuseUnknownFields(const BSONObject& document, std::span<const Field> fields,
                         std::string_view record);
/// Throws unless the value is one that the field may hold, as that above.
void refuseUnlessHeld(const BSONValue& value, const Field& field, std::string_view record);

}  // namespace quillon::Pelmar::Bson
