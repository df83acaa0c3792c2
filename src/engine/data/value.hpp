#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace engine {

/// One value of any kind: an argument of a method called by name, or a payload between components.
///
/// Numbers of all types are one kind, and so are 2D and 3D vectors. Objects are held weakly.
/// Asking for a kind that it does not hold throws.
class Value {
public:
    enum class Kind { None, Bool, Number, Vector, Color, Text, Object, Record };

    Value();
    Value(std::nullptr_t);
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
    Value(T value)
        : Value(std::is_same_v<T, bool> ? Kind::Bool : Kind::Number, static_cast<double>(value)) {}
    Value(Vec2 value);
    Value(Vec3 value);
    Value(Color value);
    Value(std::string value);
    Value(const char* value);
    /// A null pointer or Ref gives none.
    Value(const Object* value);
    Value(const Object& value);
    template <class T>
    Value(const Ref<T>& value) : Value(value.asObject()) {}
    /// Holds a copy of anything else, such as a collision.
    static Value ofRecord(std::any record);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }

    bool asBool() const;
    float asFloat() const;
    /// Rounded, halves to even.
    int asInt() const;
    Vec3 asVector() const;
    Color asColor() const;
    const std::string& asText() const;

    /// None when this is none or the object is gone.
    template <class T>
    Ref<T> asObject() const {
        T* found = tryObject<T>();
        if (!found && !isNone() && !object_.expired()) {
            throwWrongKind("another kind of object");
        }
        return found;
    }
    /// Null, rather than an error, when it holds something else.
    template <class T>
    T* tryObject() const {
        return dynamic_cast<T*>(object_.asObject());
    }
    template <class T>
    const T* tryRecord() const {
        return std::any_cast<T>(&record_);
    }
    template <class T>
    const T& asRecord() const {
        const T* found = tryRecord<T>();
        if (!found) {
            throwWrongKind("a record");
        }
        return *found;
    }

    /// For people: numbers in their shortest form, objects by name.
    std::string toString() const;

    /// Wraps whatever `value` is, as a record if nothing else fits.
    template <class T>
    static Value from(const T& value) {
        if constexpr (std::is_constructible_v<Value, const T&>) {
            return Value(value);
        } else {
            return ofRecord(value);
        }
    }

    /// The reverse of `from`.
    template <class T>
    decltype(auto) to() const {
        if constexpr (std::is_same_v<T, Value>) {
            return *this;
        } else if constexpr (std::is_same_v<T, bool>) {
            return asBool();
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(asFloat());
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<T>(asInteger());
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
            return T(asVector());
        } else if constexpr (std::is_same_v<T, Color>) {
            return asColor();
        } else if constexpr (std::is_same_v<T, std::string> ||
                             std::is_same_v<T, std::string_view>) {
            return asText();
        } else if constexpr (std::is_base_of_v<RefBase, T>) {
            return asObject<std::remove_pointer_t<decltype(std::declval<T>().get())>>();
        } else if constexpr (std::is_pointer_v<T>) {
            return asObject<std::remove_cv_t<std::remove_pointer_t<T>>>().get();
        } else if constexpr (std::is_base_of_v<Object, T>) {
            return *asObject<T>();
        } else {
            return asRecord<T>();
        }
    }

private:
    Value(Kind kind, double number);

    long long asInteger() const;
    void expect(Kind kind) const;
    [[noreturn]] void throwWrongKind(const char* wanted) const;

    Kind kind_ = Kind::None;
    double number_ = 0.0;
    Vec4 vector_;
    RefBase object_;
    std::any record_;
};

}  // namespace engine
