#pragma once

#include <initializer_list>
#include <iosfwd>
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

/// Throws for a key that is none of those the record keeps: a byte damaged in a known key makes
/// another, and the field it names would silently take its default.
void refuseUnknownKeys(const BSONObject& document, std::initializer_list<std::string_view> known,
                       std::string_view record);

}  // namespace quillon::Pelmar::Bson
