#include "platform/storage/bson.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <istream>
#include <iterator>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

namespace quillon::Pelmar::Bson {

namespace {

using engine::BinaryWriter;
using ValueType = BSONValue::ValueType;

constexpr int maxDepth = 100;
/// The length field and the final zero byte.
constexpr int documentOverhead = 5;

/// The element type byte of each `ValueType`.
constexpr std::array<std::uint8_t, 10> typeBytes = {0x01, 0x02, 0x04, 0x05, 0x08,
                                                    0x09, 0x0A, 0x10, 0x12, 0x03};

void encodeElement(BinaryWriter& out, std::string_view key, const BSONValue& value);

void encodeCString(BinaryWriter& out, std::string_view text) {
    out.writeBytes(engine::bytesOf(text)).write<std::uint8_t>(0);
}

template <class WriteElements>
void encodeFramed(BinaryWriter& out, WriteElements writeElements) {
    const std::size_t start = out.size();
    out.write<std::int32_t>(0);
    writeElements();
    out.write<std::uint8_t>(0);
    out.overwrite(start, static_cast<std::int32_t>(out.size() - start));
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
        int index = 0;
        for (const BSONValue& value : array) {
            encodeElement(out, std::to_string(index++), value);
        }
    });
}

void encodeString(BinaryWriter& out, const std::string& text) {
    out.write(static_cast<std::int32_t>(text.size() + 1));
    encodeCString(out, text);
}

void encodeBinary(BinaryWriter& out, const engine::Bytes& bytes) {
    constexpr std::uint8_t genericSubtype = 0;
    out.write(static_cast<std::int32_t>(bytes.size())).write(genericSubtype).writeBytes(bytes);
}

void encodeElement(BinaryWriter& out, std::string_view key, const BSONValue& value) {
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
            encodeBinary(out, value.binaryValue());
            break;
        case ValueType::Boolean:
            out.write<std::uint8_t>(value.boolValue() ? 1 : 0);
            break;
        case ValueType::UTCDateTime:
            out.write<std::int64_t>(value.dateTimeValue().time_since_epoch().count());
            break;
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
    return BSONCodec(bytes).decodeDocument();
}

BSONObject BSONCodec::Load(std::istream& stream) {
    const auto start = stream.tellg();
    const std::string rest(std::istreambuf_iterator<char>(stream), {});
    BSONCodec codec(engine::bytesOf(rest));
    BSONObject document = codec.decodeDocument();
    stream.seekg(start + static_cast<std::streamoff>(codec.reader_.position()));
    return document;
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
    if (++depth_ > maxDepth) {
        throw BSONError("The document is nested too deeply");
    }
    const auto position = [this] { return static_cast<std::int64_t>(reader_.position()); };
    const std::int64_t start = position();
    const std::int64_t length = reader_.read<std::int32_t>();
    if (length < documentOverhead) {
        throw BSONError(
            fmt::format("The document at byte {} is {} bytes long, under the {} of an empty one",
                        start, length, documentOverhead));
    }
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
        const std::string& key = pairs->emplace_back(decodeElement()).first;
        if (!keys.insert(key).second) {
            throw BSONError(fmt::format("The key \"{}\" is repeated in a document", key));
        }
    }
    if (position() != end) {
        throw BSONError(
            fmt::format("The elements of the document at byte {} run on to byte {}, past its "
                        "length of {} bytes",
                        start, position(), length));
    }
    // The format ignores the value of the final byte.
    reader_.read<std::uint8_t>();
    limit_ = outerLimit;
    --depth_;
    return BSONObject(std::move(pairs));
}

BSONArray BSONCodec::decodeArray() {
    const BSONObject document = decodeDocument();
    const std::unordered_map<std::string, BSONValue> elements(document.begin(), document.end());
    BSONArray array;
    for (auto next = elements.find("0"); next != elements.end();
         next = elements.find(std::to_string(array.Count()))) {
        array.Add(next->second);
    }
    return array;
}

std::pair<std::string, BSONValue> BSONCodec::decodeElement() {
    const auto type = reader_.read<std::uint8_t>();
    const auto known = std::ranges::find(typeBytes, type);
    if (known == typeBytes.end()) {
        throw BSONError(fmt::format("Don't know elementType={}", type));
    }
    std::string key = decodeCString();
    return {std::move(key), decodePayload(static_cast<ValueType>(known - typeBytes.begin()))};
}

BSONValue BSONCodec::decodePayload(ValueType type) {
    switch (type) {
        case ValueType::Single:
            return reader_.read<float>();
        case ValueType::String:
            return std::string(engine::textOf(reader_.take(reader_.read<std::int32_t>())));
        case ValueType::Array:
            return decodeArray();
        case ValueType::Binary: {
            const auto count = reader_.read<std::int32_t>();
            reader_.read<std::uint8_t>();
            const engine::ByteView bytes = reader_.take(count);
            return engine::Bytes(bytes.begin(), bytes.end());
        }
        case ValueType::Boolean:
            return reader_.read<std::uint8_t>() != 0;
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
    std::string text;
    while (const char letter = reader_.read<char>()) {
        text += letter;
    }
    return text;
}

}  // namespace quillon::Pelmar::Bson
