/*
 * Stores one value under a kind tag and gives it back only as that kind. Constructors set the tag
 * and the member that goes with it: flags and numbers share a double, vectors and colours share
 * four floats, and texts share the `std::any` with records. The `as` readers check the tag through
 * `expect`, which throws on a mismatch instead of converting.
 */
#include "engine/data/value.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/math/scalar.hpp"

namespace engine {

namespace {

// The names are indexed by the enum's value, so they must keep the order of `Value::Kind`.
const char* nameOf(Value::Kind kind) {
    constexpr const char* names[] = {"nothing",  "a flag", "a number",  "a vector",
                                     "a colour", "a text", "an object", "a record"};
    return names[static_cast<int>(kind)];
}

}  // namespace

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(Kind kind, double number) : kind_(kind), number_(number) {}
Value::Value(Vec2 value) : Value(toVec3(value)) {}
Value::Value(Vec3 value) : kind_(Kind::Vector), vector_(value, 0.0f) {}
Value::Value(Color value) : kind_(Kind::Color), vector_(value.r, value.g, value.b, value.a) {}
Value::Value(std::string value) : kind_(Kind::Text), record_(std::move(value)) {}
Value::Value(const char* value) : Value(std::string(value)) {}
// A null pointer is stored as `None`, so `isNone` is true for it. An object that dies later leaves
// the kind at `Object`.
Value::Value(const Object* value)
    : kind_(value ? Kind::Object : Kind::None), object_(value, value) {}
Value::Value(const Object& value) : Value(&value) {}

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value Value::ofRecord(std::any record) {
    Value value(Kind::Record, 0.0);
    value.record_ = std::move(record);
    return value;
}

bool Value::asBool() const {
    expect(Kind::Bool);
    return number_ != 0.0;
}

float Value::asFloat() const {
    expect(Kind::Number);
    return static_cast<float>(number_);
}

// A number that does not fit gives the lowest int: 3e9 comes back as -2147483648.
int Value::asInt() const {
    const long long whole = asInteger();
    return std::in_range<int>(whole) ? static_cast<int>(whole) : std::numeric_limits<int>::min();
}

long long Value::asInteger() const {
    expect(Kind::Number);
    // Up to 2^53 a double holds every whole number exactly. Anything beyond, and NaN, which fails
    // the comparison, gives the lowest int.
    constexpr double exactLimit = 1ll << 53;
    return std::abs(number_) <= exactLimit ? std::llrint(number_) : std::numeric_limits<int>::min();
}

Vec3 Value::asVector() const {
    expect(Kind::Vector);
    return vector_;
}

Color Value::asColor() const {
    expect(Kind::Color);
    return {vector_.x, vector_.y, vector_.z, vector_.w};
}

// The reference points into this value, so it must not outlive it or an assignment to it.
const std::string& Value::asText() const {
    expect(Kind::Text);
    return std::any_cast<const std::string&>(record_);
}

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Bool:
            return fmt::to_string(asBool());
        case Kind::Number:
            // Narrowed to float first, so 0.1f prints as 0.1 and not with the digits that widening
            // it to double brings out.
            return fmt::to_string(asFloat());
        case Kind::Vector:
            return fmt::format("({}, {}, {})", vector_.x, vector_.y, vector_.z);
        case Kind::Color:
            return fmt::format("({}, {}, {}, {})", vector_.x, vector_.y, vector_.z, vector_.w);
        case Kind::Text:
            return asText();
        case Kind::Object:
            return object_.expired() ? nameOf(Kind::None) : object_.asObject()->logName();
        case Kind::None:
        case Kind::Record:
            break;
    }
    return nameOf(kind_);
}

// A flag asked for as a number fails with "expected a number, but was given a flag".
void Value::expect(Kind kind) const {
    if (kind_ != kind) {
        throwWrongKind(nameOf(kind));
    }
}

void Value::throwWrongKind(const char* wanted) const {
    throw std::runtime_error(fmt::format("expected {}, but was given {}", wanted, nameOf(kind_)));
}

}  // namespace engine
