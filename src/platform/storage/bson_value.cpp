/*
 * Implements the value that BSON documents are built from, with its conversions between kinds and
 * the object and array types on top. Lists and maps are held by shared pointer, so a change made
 * through one holder shows in the others. Typed reads fall back on expect, which throws a
 * BSONError for a kind that does not convert, while element access goes through list, map and
 * find, which give null when there is nothing to reach.
 */
#include "platform/storage/bson_value.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/runtime/log.hpp"

namespace quillon::Pelmar::Bson {

namespace {

// In the order of ValueType and of the variant's alternatives, as it is indexed by both.
constexpr std::array kindNames = {"Single",      "String", "Array", "Binary", "Boolean",
                                  "UTCDateTime", "None",   "Int32", "Int64",  "Object"};

/// NaN and floats beyond the range give the lowest value, where a plain cast would be undefined.
template <class Integer>
Integer truncate(float value) {
    constexpr Integer lowest = std::numeric_limits<Integer>::min();
    // The lowest value is a power of two and exact as a float, which the highest is not, so its
    // negation serves as the upper bound. For 32 bits, 3.9 gives 3, while 3e9 lies beyond
    // 2147483648 and gives -2147483648. NaN fails both comparisons.
    constexpr auto limit = static_cast<float>(lowest);
    return value >= limit && value < -limit ? static_cast<Integer>(value) : lowest;
}

std::string withoutTrailingZeros(std::string_view text) {
    // Text of nothing but zeros finds no position, and adding 1 to npos wraps to 0, which leaves
    // an empty string.
    return std::string(text.substr(0, text.find_last_not_of('\0') + 1));
}

std::size_t checkedIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw BSONError(fmt::format("Index {} is out of range", index));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

BSONError::BSONError(std::string_view message)
    : std::runtime_error(engine::log::carried(message)) {}

std::string_view BSONValue::kindName(ValueType kind) {
    return kindNames.at(static_cast<std::size_t>(kind));
}

template <class T>
const T& BSONValue::expect(std::string_view wanted) const {
    // The reference points into this value, so it lasts no longer than the value keeps its
    // content.
    if (const T* value = std::get_if<T>(&value_)) {
        return *value;
    }
    throw BSONError(fmt::format("Original type is {0}. Cannot convert from {0} to {1}",
                                kindNames[value_.index()], wanted));
}

float BSONValue::singleValue() const {
    switch (valueType()) {
        case ValueType::Int32:
        case ValueType::Int64:
            // Large integers are rounded to the nearest float: 16777217 becomes 16777216.
            return static_cast<float>(int64Value());
        case ValueType::None:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return expect<float>("double");
    }
}

std::int32_t BSONValue::int32Value() const {
    switch (valueType()) {
        case ValueType::Single:
            return truncate<std::int32_t>(singleValue());
        case ValueType::Int64:
            // Keeps the low 32 bits, so 4294967297 becomes 1, unlike a float out of range, which
            // gives the lowest value.
            return static_cast<std::int32_t>(int64Value());
        default:
            return expect<std::int32_t>("Int32");
    }
}

std::int64_t BSONValue::int64Value() const {
    switch (valueType()) {
        case ValueType::Single:
            return truncate<std::int64_t>(singleValue());
        case ValueType::Int32:
            return int32Value();
        default:
            return expect<std::int64_t>("Int64");
    }
}

const engine::Bytes& BSONValue::binaryValue() const {
    return expect<Binary>("binary").bytes;
}

std::uint8_t BSONValue::binarySubtype() const {
    return expect<Binary>("binary").subtype;
}

DateTime BSONValue::dateTimeValue() const {
    return expect<DateTime>("DateTime");
}

bool BSONValue::boolValue() const {
    return expect<bool>("bool");
}

std::string BSONValue::stringValue() const {
    switch (valueType()) {
        case ValueType::Binary:
            return withoutTrailingZeros(engine::textOf(binaryValue()));
        case ValueType::Single:
            return fmt::to_string(singleValue());
        case ValueType::Int32:
        case ValueType::Int64:
            return fmt::to_string(int64Value());
        default:
            // The codec reads a string without its final zero, so any zero left is the text's.
            return expect<std::string>("string");
    }
}

BSONArray BSONValue::asArray() const {
    // Hands over the shared pointer, not a copy of the elements.
    return BSONArray(expect<std::shared_ptr<List>>("Array"));
}

BSONObject BSONValue::asObject() const {
    return BSONObject(expect<std::shared_ptr<Map>>("Object"));
}

BSONValue::List* BSONValue::list() const {
    const auto* held = std::get_if<std::shared_ptr<List>>(&value_);
    return held ? held->get() : nullptr;
}

BSONValue::Map* BSONValue::map() const {
    const auto* held = std::get_if<std::shared_ptr<Map>>(&value_);
    return held ? held->get() : nullptr;
}

BSONValue* BSONValue::find(std::string_view key) const {
    if (Map* pairs = map()) {
        for (auto& [name, value] : *pairs) {
            if (name == key) {
                return &value;
            }
        }
    }
    return nullptr;
}

// A missing key throws in an object, but a value that is no object gives an empty one: if "a"
// holds a number, asking it for "b" yields an empty value.
const BSONValue BSONValue::operator[](std::string_view key) const {
    if (const BSONValue* value = find(key)) {
        return *value;
    }
    if (map()) {
        throw BSONError(fmt::format("The key \"{}\" is not in the document", key));
    }
    return {};
}

const BSONValue BSONValue::operator[](int index) const {
    const List* values = list();
    return values ? (*values)[checkedIndex(index, values->size())] : BSONValue();
}

void BSONValue::set(std::string_view key, BSONValue value) {
    // Replacing keeps the key's place in the order, and new keys go to the end. On a value that is
    // no object, nothing happens.
    if (BSONValue* existing = find(key)) {
        *existing = std::move(value);
    } else if (Map* pairs = map()) {
        pairs->emplace_back(key, std::move(value));
    }
}

void BSONValue::set(int index, BSONValue value) {
    if (List* values = list()) {
        (*values)[checkedIndex(index, values->size())] = std::move(value);
    }
}

void BSONValue::Add(std::string_view key, BSONValue value) {
    if (ContainsKey(key)) {
        throw BSONError(fmt::format("The key \"{}\" is already in the document", key));
    }
    set(key, std::move(value));
}

void BSONValue::Add(BSONValue value) {
    if (List* values = list()) {
        values->push_back(std::move(value));
    }
}

void BSONValue::Clear() {
    if (List* values = list()) {
        values->clear();
    } else if (Map* pairs = map()) {
        pairs->clear();
    }
}

bool BSONValue::Contains(const BSONValue& value) const {
    const auto isSame = [&value](const BSONValue& element) {
        // Compares by identity, so a separate array with equal elements does not match. Plain
        // values have null for both pointers and would all match one another, which is why the
        // line below requires a list or a map.
        return element.list() == value.list() && element.map() == value.map();
    };
    return list() && (value.list() || value.map()) && std::ranges::any_of(*list(), isSame);
}

BSONValue BSONObject::Get(std::string_view key, BSONValue fallback) const {
    // The fallback is overwritten if the key is found, even when the stored value is None.
    TryGetValue(key, fallback);
    return fallback;
}

bool BSONObject::TryGetValue(std::string_view key, BSONValue& value) const {
    const BSONValue* found = find(key);
    if (found) {
        value = *found;
    }
    return found != nullptr;
}

bool BSONObject::Remove(std::string_view key) {
    return std::erase_if(*map(), [key](const auto& pair) { return pair.first == key; }) > 0;
}

std::vector<std::string> BSONObject::Keys() const {
    std::vector<std::string> keys;
    for (const auto& pair : *this) {
        keys.push_back(pair.first);
    }
    return keys;
}

BSONValue::List BSONObject::Values() const {
    List values;
    for (const auto& pair : *this) {
        values.push_back(pair.second);
    }
    return values;
}

void BSONArray::Insert(int index, BSONValue value) {
    // One more than the count is allowed for, so that an index equal to the count appends: with 3
    // elements, 3 is accepted and 4 throws.
    checkedIndex(index, list()->size() + 1);
    list()->insert(list()->begin() + index, std::move(value));
}

void BSONArray::RemoveAt(int index) {
    checkedIndex(index, list()->size());
    list()->erase(list()->begin() + index);
}

}  // namespace quillon::Pelmar::Bson
