/*
 * Encodes and decodes BSON documents, and checks records against the fields they may hold. Writing
 * recurses through encodeElement into a single BinaryWriter. Reading mirrors it: decodeDocument,
 * decodeElement and decodePayload call one another over one reader, sharing a nesting depth and a
 * limit that each document narrows for those inside it. Input that breaks the format ends in an
 * exception. The refuse functions stand apart from the codec, which does not call them, so whoever
 * reads or writes a record has to.
 */
#include "platform/storage/bson.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <unordered_set>

#include "engine/data/utf8.hpp"

namespace quillon::Pelmar::Bson {

namespace {

using engine::BinaryWriter;
using ValueType = BSONValue::ValueType;

/// The outermost document counts, so 99 may lie inside it.
constexpr int maxDepth = 100;
/// The length field and the final zero byte.
constexpr int documentOverhead = 5;

/// The element type byte of each `ValueType`.
constexpr std::array<std::uint8_t, 10> typeBytes = {0x01, 0x02, 0x04, 0x05, 0x08,
                                                    0x09, 0x0A, 0x10, 0x12, 0x03};

// Declared ahead because the recursion is mutual: documents and arrays write their elements
// through it, and it writes nested documents and arrays through them.
void encodeElement(BinaryWriter& out, std::string_view key, const BSONValue& value);

// For a key, this zero byte is the sole mark of where it ends. A string also has its length in
// front.
void encodeCString(BinaryWriter& out, std::string_view text) {
    out.writeBytes(engine::bytesOf(text)).write<std::uint8_t>(0);
}

template <class WriteElements>
void encodeFramed(BinaryWriter& out, WriteElements writeElements) {
    // The length is known once the elements are written, so a 0 holds its place and is overwritten
    // at the end. It counts itself and the final zero byte: an empty document gets 4 + 1 = 5. The
    // start is remembered because a nested document begins in the middle of the same writer.
    const std::size_t start = out.size();
    out.write<std::int32_t>(0);
    writeElements();
    out.write<std::uint8_t>(0);
    out.overwrite(start, static_cast<std::int32_t>(out.size() - start));
}

/// Whether the bytes are UTF-8, as the format requires.
bool isUtf8(engine::ByteView bytes) {
    return engine::firstNonUtf8(engine::textOf(bytes)) == std::string_view::npos;
}

/// The text quoted for a message, as far as a message may show of it.
std::string shown(std::string_view text) {
    constexpr std::size_t longest = 40;
    return text.size() <= longest ? fmt::format("\"{}\"", text)
                                  : fmt::format("\"{}\"...", text.substr(0, longest));
}

void encodeDocument(BinaryWriter& out, const BSONObject& document) {
    encodeFramed(out, [&] {
        for (const auto& [key, value] : document) {
            encodeElement(out, key, value);
        }
    });
}

void encodeArray(BinaryWriter& out, const BSONArray& array) {
    encodeFramed(out, [&] {
        // An array is stored as a document whose keys are "0", "1", "2" and so on. decodeArray
        // refuses any other sequence, so the count must start at 0 and have no gaps.
        int index = 0;
        for (const BSONValue& value : array) {
            encodeElement(out, std::to_string(index++), value);
        }
    });
}

void encodeString(BinaryWriter& out, const std::string& text) {
    // The length includes the zero byte: "abc" is written with 4, and an empty string with 1.
    out.write(static_cast<std::int32_t>(text.size() + 1));
    encodeCString(out, text);
}

void encodeBinary(BinaryWriter& out, const BSONValue& value) {
    const engine::Bytes& bytes = value.binaryValue();
    // The count covers the data alone, not the subtype byte between the two: three bytes of data
    // give a count of 3 and take up 4 + 1 + 3 = 8 bytes.
    out.write(static_cast<std::int32_t>(bytes.size()))
        .write(value.binarySubtype())
        .writeBytes(bytes);
}

void encodeElement(BinaryWriter& out, std::string_view key, const BSONValue& value) {
    // The enumerator's position picks the byte, so ValueType and typeBytes must keep the same
    // order: Single at 0 gives 0x01, and Object at 9 gives 0x03.
    out.write(typeBytes[static_cast<std::size_t>(value.valueType())]);
    encodeCString(out, key);
    switch (value.valueType()) {
        case ValueType::Single:
            out.write(value.singleValue());
            break;
        case ValueType::String:
            encodeString(out, value.stringValue());
            break;
        case ValueType::Array:
            encodeArray(out, value.asArray());
            break;
        case ValueType::Binary:
            encodeBinary(out, value);
            break;
        case ValueType::Boolean:
            out.write<std::uint8_t>(value.boolValue() ? 1 : 0);
            break;
        case ValueType::UTCDateTime:
            // The bare count is written, and decodePayload takes it as milliseconds.
            out.write<std::int64_t>(value.dateTimeValue().time_since_epoch().count());
            break;
        // The type byte and the key are the whole element, so no payload follows.
        case ValueType::None:
            break;
        case ValueType::Int32:
            out.write(value.int32Value());
            break;
        case ValueType::Int64:
            out.write(value.int64Value());
            break;
        case ValueType::Object:
            encodeDocument(out, value.asObject());
            break;
    }
}

}  // namespace

BSONObject BSONCodec::Load(engine::ByteView bytes) {
    BSONCodec codec(bytes);
    BSONObject document = codec.decodeDocument();
    // With 10 bytes given and a document of 8, the rest is 2 and the load is refused.
    if (const std::size_t rest = codec.reader_.remaining()) {
        throw BSONError(fmt::format("{} bytes follow the document, which ends at byte {}", rest,
                                    codec.reader_.position()));
    }
    return document;
}

BSONObject BSONCodec::LoadPadded(engine::ByteView bytes) {
    BSONCodec codec(bytes);
    BSONObject document = codec.decodeDocument();
    const engine::ByteView rest = bytes.subspan(codec.reader_.position());
    // The stray byte is reported by its place in the whole buffer: if the document ends at 20 and
    // the third byte after it is not zero, the message names 20 + 2 = 22.
    if (const auto stray = std::ranges::find_if(rest, [](std::uint8_t byte) { return byte != 0; });
        stray != rest.end()) {
        throw BSONError(
            fmt::format("The byte at {}, after the document, is {:#04x} where only "
                        "zero bytes may follow it",
                        codec.reader_.position() + (stray - rest.begin()), *stray));
    }
    return document;
}

BSONObject BSONCodec::Load(std::istream& stream) {
    const auto start = stream.tellg();
    // Everything up to the end of the stream is read into memory first, since the codec works on
    // bytes. The stream must therefore be able to seek.
    const std::string rest(std::istreambuf_iterator<char>(stream), {});
    BSONCodec codec(engine::bytesOf(rest));
    BSONObject document = codec.decodeDocument();
    // Takes back what was read too far: a document of 30 bytes begun at 100 leaves the stream at
    // 130. If decoding throws, this step is not reached and the stream stays at its end.
    stream.seekg(start + static_cast<std::streamoff>(codec.reader_.position()));
    return document;
}

bool BSONCodec::BeginsWithDocument(engine::ByteView bytes) {
    try {
        // Decodes everything and drops the result, so the answer costs as much as a load. Catching
        // std::exception turns the reader's errors into a no as well, not just those of the codec.
        BSONCodec(bytes).decodeDocument();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

engine::Bytes BSONCodec::Dump(const BSONObject& document) {
    BinaryWriter out;
    encodeDocument(out, document);
    return out.bytes();
}

void BSONCodec::Dump(const BSONObject& document, std::ostream& stream) {
    stream << engine::textOf(Dump(document));
}

BSONObject BSONCodec::decodeDocument() {
    // Bounds the recursion, so that deeply nested input cannot use up the stack. Arrays count too,
    // as they are read through here.
    if (++depth_ > maxDepth) {
        throw BSONError("The document is nested too deeply");
    }
    const auto position = [this] { return static_cast<std::int64_t>(reader_.position()); };
    const std::int64_t start = position();
    // Widened to 64 bits, so that adding the start to a length near the 32-bit maximum cannot
    // overflow.
    const std::int64_t length = reader_.read<std::int32_t>();
    // This also turns away negative lengths, before any end is computed from them.
    if (length < documentOverhead) {
        throw BSONError(
            fmt::format("The document at byte {} is {} bytes long, under the {} of an empty one",
                        start, length, documentOverhead));
    }
    // Within an outer document of 20 bytes at 0, the limit is 19, so one that starts at 10 may be
    // at most 9 bytes long. A key that ran past the limit can put the start beyond it; the room is
    // then negative and reported as 0.
    if (length > limit_ - start) {
        throw BSONError(
            fmt::format("The document at byte {} is {} bytes long, but only {} are there for it",
                        start, length, std::max<std::int64_t>(limit_ - start, 0)));
    }
    // Where its final zero byte lies, which is as far as the documents inside it may reach.
    const std::int64_t end = start + length - 1;
    const std::int64_t outerLimit = std::exchange(limit_, end);

    // Recordings hold arrays of many thousand elements: `Add` would search them all each time.
    auto pairs = std::make_shared<BSONValue::Map>();
    std::unordered_set<std::string> keys;
    while (position() < end) {
        // The reference points into the list of pairs and holds until the next element is added,
        // which is long enough for the check below. A repeated key has to be refused because
        // lookups stop at the first match, which would hide the second value.
        const std::string& key = pairs->emplace_back(decodeElement()).first;
        if (!keys.insert(key).second) {
            throw BSONError(fmt::format("The key \"{}\" is repeated in a document", key));
        }
    }
    // The limit holds back nested documents alone, so a string or number can still run over the
    // end: with the end at 19, an Int32 whose payload starts at 17 leaves the reader at 21. The
    // loop stops there, and this check catches it.
    if (position() != end) {
        throw BSONError(
            fmt::format("The elements of the document at byte {} run on to byte {}, past its "
                        "length of {} bytes",
                        start, position(), length));
    }
    if (const auto last = reader_.read<std::uint8_t>(); last != 0) {
        throw BSONError(
            fmt::format("The document at byte {} ends in the byte {:#04x}, not in 0", start, last));
    }
    // Gives the surrounding document its own limit and depth back. A throw skips this, which does
    // no harm because each entry point makes a new codec and drops it afterwards.
    limit_ = outerLimit;
    --depth_;
    return BSONObject(std::move(pairs));
}

BSONArray BSONCodec::decodeArray() {
    const std::size_t start = reader_.position();
    const BSONObject document = decodeDocument();
    // An element under any other key than its index is damage: skipping it, or all after it,
    // would pass a shortened list on as whole, and the next save would write it so.
    BSONArray array;
    for (const auto& [key, value] : document) {
        // The count so far is also the index due next. Keys "0" and "2" fail at the second
        // element, where "1" is due, and a key such as "00" fails as well because the text is
        // compared.
        if (const std::string index = std::to_string(array.Count()); key != index) {
            throw BSONError(
                fmt::format("Element {} of the array at byte {} has another key than \"{}\"", index,
                            start, index));
        }
        array.Add(value);
    }
    return array;
}

std::pair<std::string, BSONValue> BSONCodec::decodeElement() {
    const auto type = reader_.read<std::uint8_t>();
    // The reverse of the lookup in encodeElement: the position found is the ValueType, so 0x10 at
    // position 7 becomes Int32.
    const auto known = std::ranges::find(typeBytes, type);
    if (known == typeBytes.end()) {
        throw BSONError(fmt::format("Don't know elementType={}", type));
    }
    // Read in a statement of its own, because the key lies between the type byte and the payload.
    std::string key = decodeCString();
    return {std::move(key), decodePayload(static_cast<ValueType>(known - typeBytes.begin()))};
}

BSONValue BSONCodec::decodePayload(ValueType type) {
    switch (type) {
        case ValueType::Single:
            return reader_.read<float>();
        case ValueType::String:
            return decodeString();
        case ValueType::Array:
            return decodeArray();
        case ValueType::Binary: {
            const auto count = reader_.read<std::int32_t>();
            const auto subtype = reader_.read<std::uint8_t>();
            const engine::ByteView bytes = reader_.take(count);
            // Copied out, since the view points into the input, which the value may outlive.
            return BSONValue(engine::Bytes(bytes.begin(), bytes.end()), subtype);
        }
        case ValueType::Boolean:
            return decodeBoolean();
        case ValueType::UTCDateTime:
            return DateTime(std::chrono::milliseconds(reader_.read<std::int64_t>()));
        case ValueType::Int32:
            return reader_.read<std::int32_t>();
        case ValueType::Int64:
            return reader_.read<std::int64_t>();
        case ValueType::Object:
            return decodeDocument();
        case ValueType::None:
            break;
    }
    return {};
}

std::string BSONCodec::decodeCString() {
    const std::size_t start = reader_.position();
    const engine::ByteView rest = bytes_.subspan(start);
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(rest.data(), 0, rest.size()));
    // Without its zero byte the key runs past the end, which the reader refuses.
    const engine::ByteView key =
        reader_.take(zero ? zero - rest.data() + 1 : static_cast<std::int64_t>(rest.size()) + 1);
    // The zero byte was taken along so that the reader stands behind it, and is dropped here. For
    // the key "id" three bytes are taken and two kept; an empty key takes one and keeps none.
    const engine::ByteView text = key.first(key.size() - 1);
    if (!isUtf8(text)) {
        throw BSONError(fmt::format("The key at byte {} is not UTF-8", start));
    }
    return std::string(engine::textOf(text));
}

std::string BSONCodec::decodeString() {
    const std::size_t start = reader_.position();
    const auto length = reader_.read<std::int32_t>();
    // At least the zero byte must be there. Without this check, taking all but the last byte, and
    // looking at that last byte, would be undefined for a length of 0.
    if (length < 1) {
        throw BSONError(fmt::format(
            "The string at byte {} is {} bytes long, under the 1 of an empty one", start, length));
    }
    const engine::ByteView bytes = reader_.take(length);
    const engine::ByteView text = bytes.first(bytes.size() - 1);
    if (bytes.back() != 0) {
        throw BSONError(fmt::format("The string at byte {} ends in the byte {:#04x}, not in 0",
                                    start, bytes.back()));
    }
    if (!isUtf8(text)) {
        throw BSONError(fmt::format("The string at byte {} is not UTF-8", start));
    }
    return std::string(engine::textOf(text));
}

bool BSONCodec::decodeBoolean() {
    const std::size_t start = reader_.position();
    const auto value = reader_.read<std::uint8_t>();
    // Reading a 2 as true would change the data without notice, as encodeElement would write it
    // back as 1.
    if (value > 1) {
        throw BSONError(
            fmt::format("The boolean at byte {} is {}, where it may be 0 or 1", start, value));
    }
    return value == 1;
}

void refuseUnreadableKey(std::string_view key) {
    // Needs a check of its own, because a zero byte is valid UTF-8 and would pass the one below.
    if (key.find('\0') != std::string_view::npos) {
        throw BSONError(
            fmt::format("The key {} holds a zero byte, which would end it", shown(key)));
    }
    if (!isUtf8(engine::bytesOf(key))) {
        throw BSONError(fmt::format("The key {} is not UTF-8", shown(key)));
    }
}

// Zero bytes are let through here, since a string is read by its length and they do not end it.
void refuseUnreadableString(std::string_view text) {
    if (!isUtf8(engine::bytesOf(text))) {
        throw BSONError(fmt::format("The string {} is not UTF-8", shown(text)));
    }
}

std::string Kinds::names() const {
    std::vector<std::string_view> held;
    // The names come out in this order, whatever order the set was built in. A new ValueType has
    // to be added here too, or messages will leave it out.
    for (const ValueType kind :
         {ValueType::Single, ValueType::String, ValueType::Array, ValueType::Binary,
          ValueType::Boolean, ValueType::UTCDateTime, ValueType::None, ValueType::Int32,
          ValueType::Int64, ValueType::Object}) {
        if (has(kind)) {
            held.push_back(BSONValue::kindName(kind));
        }
    }
    // No kinds give an empty text and a single one just its name. Splitting off the last name
    // below needs at least one to be there.
    if (held.size() < 2) {
        return fmt::format("{}", fmt::join(held, ""));
    }
    return fmt::format("{} or {}", fmt::join(held.begin(), held.end() - 1, ", "), held.back());
}

namespace {

/// Of an element, as in `Element 3 of "unlockedWeapons"`, or of the field itself.
void refuseUnlessOfKinds(const BSONValue& value, Kinds kinds, bool notSetAllowed, const auto& name,
                         std::string_view record) {
    // The name is passed as a function, so its text is put together just for a value that is
    // refused, not for each element of a long array.
    if (!kinds.has(value.valueType())) {
        throw BSONError(fmt::format("{} is of kind {}, where {} keeps {}", name(),
                                    BSONValue::kindName(value.valueType()), record, kinds.names()));
    }
    if (value.valueType() == ValueType::Single) {
        const float number = value.singleValue();
        if (std::isinf(number) || (std::isnan(number) && !notSetAllowed)) {
            throw BSONError(fmt::format("{} is {}, which {} never holds", name(), number, record));
        }
    }
}

}  // namespace

void refuseUnlessHeld(const BSONValue& value, const Field& field, std::string_view record) {
    refuseUnlessOfKinds(
        value, field.kinds, field.notSetAllowed,
        [&] { return fmt::format("The value of \"{}\"", field.key); }, record);
    // Elements are checked one level deep: an array or document inside the array has its kind
    // checked, but not what it holds.
    if (field.elements.empty() || value.valueType() != ValueType::Array) {
        return;
    }
    int index = 0;
    for (const BSONValue& element : value.asArray()) {
        refuseUnlessOfKinds(
            element, field.elements, field.notSetAllowed,
            [&] { return fmt::format("Element {} of \"{}\"", index, field.key); }, record);
        // Raised after the check, because the function that builds the name reads the index by
        // reference.
        ++index;
    }
}

void refuseUnknownFields(const BSONObject& document, std::span<const Field> fields,
                         std::string_view record) {
    // Walks the keys that are there, so a field missing from the document is no error and an empty
    // document passes.
    for (const auto& [key, value] : document) {
        const auto field = std::ranges::find(fields, key, &Field::key);
        if (field == fields.end()) {
            throw BSONError(fmt::format("The key \"{}\" is none that {} holds", key, record));
        }
        refuseUnlessHeld(value, *field, record);
    }
}

}  // namespace quillon::Pelmar::Bson
