#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/net/binary_io.hpp"
#include "platform/storage/date_time.hpp"

namespace quillon::Pelmar::Bson {

class BSONArray;
class BSONObject;

/// A document that does not decode, or a value asked for as what it is not.
class BSONError : public std::runtime_error {
public:
    /// A 0 that a quoted name or line holds is kept, as `engine::log::carried` spells it.
    explicit BSONError(std::string_view message);
};

/// One value of a saved document. Copies of an array or a document share its elements.
class BSONValue {
public:
    enum class ValueType {
        Single,
        String,
        Array,
        Binary,
        Boolean,
        UTCDateTime,
        None,
        Int32,
        Int64,
        Object
    };

    using List = std::vector<BSONValue>;
    using Map = std::vector<std::pair<std::string, BSONValue>>;

    BSONValue() = default;
    BSONValue(float value) : value_(value) {}
    BSONValue(std::string value) : value_(std::move(value)) {}
    BSONValue(const char* value) : value_(std::string(value)) {}
    BSONValue(engine::Bytes value) : value_(Binary{std::move(value)}) {}
    /// Bytes of another subtype than the generic 0, which is saved again as it was read.
    BSONValue(engine::Bytes value, std::uint8_t subtype)
        : value_(Binary{std::move(value), subtype}) {}
    BSONValue(bool value) : value_(value) {}
    BSONValue(DateTime value) : value_(value) {}
    BSONValue(std::int32_t value) : value_(value) {}
    BSONValue(std::int64_t value) : value_(value) {}

    static BSONValue fromFloat(float value) { return value; }
    static BSONValue fromInt(std::int32_t value) { return value; }
    static BSONValue fromLong(std::int64_t value) { return value; }
    static BSONValue fromBinary(engine::Bytes value) { return value; }
    static BSONValue fromDateTime(DateTime value) { return value; }
    static BSONValue fromString(std::string value) { return value; }

    /// As in "Int32".
    static std::string_view kindName(ValueType kind);

    ValueType valueType() const { return static_cast<ValueType>(value_.index()); }
    bool isNone() const { return valueType() == ValueType::None; }

    /// Numbers convert into each other and into text. Any other mismatch throws.
    float singleValue() const;
    std::int32_t int32Value() const;
    std::int64_t int64Value() const;
    const engine::Bytes& binaryValue() const;
    std::uint8_t binarySubtype() const;
    DateTime dateTimeValue() const;
    bool boolValue() const;
    /// A string as it was stored, zero bytes and all; bytes without their trailing zeros.
    std::string stringValue() const;
    BSONArray asArray() const;
    BSONObject asObject() const;

    float toFloat() const { return singleValue(); }
    std::int32_t toInt() const { return int32Value(); }
    std::int64_t toLong() const { return int64Value(); }
    const engine::Bytes& toBinary() const { return binaryValue(); }
    DateTime toDateTime() const { return dateTimeValue(); }
    std::string asString() const { return stringValue(); }

    /// On a container, a missing key or index throws. Any other value answers none and ignores
    /// changes. The result is const so that an assignment to it, which would be lost, fails.
    const BSONValue operator[](std::string_view key) const;
    const BSONValue operator[](int index) const;
    /// Inserts at the end, or replaces in place.
    void set(std::string_view key, BSONValue value);
    void set(int index, BSONValue value);
    /// Throws when the key is already there.
    void Add(std::string_view key, BSONValue value);
    void Add(BSONValue value);
    void Clear();
    bool ContainsKey(std::string_view key) const { return find(key) != nullptr; }
    /// Whether this array holds that very container. Plain values have no identity to find.
    bool Contains(const BSONValue& value) const;

protected:
    explicit BSONValue(std::shared_ptr<List> list) : value_(std::move(list)) {}
    explicit BSONValue(std::shared_ptr<Map> map) : value_(std::move(map)) {}

    List* list() const;
    Map* map() const;
    BSONValue* find(std::string_view key) const;

private:
    struct Binary {
        engine::Bytes bytes;
        std::uint8_t subtype = 0;
    };

    template <class T>
    const T& expect(std::string_view wanted) const;

    /// In the order of `ValueType`.
    std::variant<float, std::string, std::shared_ptr<List>, Binary, bool, DateTime, std::monostate,
                 std::int32_t, std::int64_t, std::shared_ptr<Map>>
        value_ = std::monostate{};
};

/// A document: values by key, in the order of insertion.
class BSONObject : public BSONValue {
public:
    BSONObject() : BSONValue(std::make_shared<Map>()) {}
    BSONObject(std::initializer_list<Map::value_type> pairs)
        : BSONValue(std::make_shared<Map>(pairs)) {}

    BSONValue Get(std::string_view key, BSONValue fallback) const;
    bool TryGetValue(std::string_view key, BSONValue& value) const;
    bool Remove(std::string_view key);
    std::vector<std::string> Keys() const;
    List Values() const;
    const Map& Pairs() const { return *map(); }
    int Count() const { return static_cast<int>(map()->size()); }

    Map::const_iterator begin() const { return map()->begin(); }
    Map::const_iterator end() const { return map()->end(); }

private:
    friend class BSONValue;
    friend class BSONCodec;
    explicit BSONObject(std::shared_ptr<Map> map) : BSONValue(std::move(map)) {}
};

/// A list of values.
class BSONArray : public BSONValue {
public:
    BSONArray() : BSONValue(std::make_shared<List>()) {}

    template <class Range>
    static BSONArray of(const Range& values) {
        return BSONArray(std::make_shared<List>(std::begin(values), std::end(values)));
    }

    void Insert(int index, BSONValue value);
    void RemoveAt(int index);
    int Count() const { return static_cast<int>(list()->size()); }

    List::const_iterator begin() const { return list()->begin(); }
    List::const_iterator end() const { return list()->end(); }

private:
    friend class BSONValue;
    explicit BSONArray(std::shared_ptr<List> list) : BSONValue(std::move(list)) {}
};

}  // namespace quillon::Pelmar::Bson
