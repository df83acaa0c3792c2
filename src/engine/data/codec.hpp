/*
 * Chooses at compile time, from a field's C++ type, how it is read from a node, copied for an
 * instance and turned into numbers for animation. `Reader::read` and `copyValue` call themselves
 * for the elements of containers, and hand described records to the field list that `typeOf`
 * gives. `makeValueType` wraps both behind function pointers that take `void*`, so that code
 * holding just a ValueType can handle the field. In each chain of branches the first match wins,
 * so their order is part of the behaviour.
 */
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/data/enum_names.hpp"
#include "engine/data/reader.hpp"
#include "engine/math/geometry.hpp"

// How each kind of field is read, copied and animated.
namespace engine {

template <class T>
const TypeInfo& typeOf();

template <class T>
concept Described = requires { &T::describe; };
template <class T>
concept ReadsItself =
    requires(T value, const Node& node, Reader& reader) { value.readFrom(node, reader); };
/// For a type that holds references but is not described field by field.
template <class T>
concept CopiesItself =
    requires(T value, const T& from, Relinker& relinker) { value.copyFrom(from, relinker); };

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool isA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isA<Template<Args...>, Template> = true;

template <class T>
concept MapLike = requires { typename T::mapped_type; };
// A string also has `resize` and `value_type`, so it is ruled out by name; std::array has no
// `resize` and falls to `ArrayLike`.
template <class T>
concept ListLike = !std::is_same_v<T, std::string> && !Described<T> && requires(T list) {
    list.resize(0);
    typename T::value_type;
};
template <class T>
concept ArrayLike = requires(T array) {
    array.fill(array[0]);
    std::tuple_size<T>::value;
};
// These are copied to and from float arrays byte for byte, so a type listed here must consist of
// floats and nothing else.
template <class T>
concept FloatTuple = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                     std::is_same_v<T, Vec4> || std::is_same_v<T, Color> || std::is_same_v<T, Rect>;

template <class T>
void readNumbers(const Node& node, T& value, int least) {
    constexpr int most = sizeof(T) / sizeof(float);
    float numbers[most];
    // Starts from the present value, so that a number which the node leaves out is written back
    // unchanged.
    std::memcpy(numbers, &value, sizeof value);
    Reader::readNumbers(node, numbers, least, most);
    std::memcpy(static_cast<void*>(&value), numbers, sizeof value);
}

// Null empties the pointer. An object that names its `type`, or whose static type is abstract, is
// made anew; anything else is read over the value already held, so fields that the node does not
// mention keep what they had.
template <class T>
void readShared(const Node& node, std::shared_ptr<T>& value, Reader& reader) {
    if (node.isNull()) {
        value.reset();
        return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        if (std::is_abstract_v<T> || (node.isMap() && node.find("type"))) {
            value.reset(static_cast<T*>(reader.readNewObject(node, &castTo<T>, typeid(T))));
            return;
        }
    }
    // An abstract type has returned above or cannot be made here, and `make_shared` would not
    // compile for it.
    if constexpr (!std::is_abstract_v<T>) {
        if (!value) {
            value = std::make_shared<T>();
        }
        reader.read(node, *value);
    }
}

}  // namespace detail

template <class T>
void Reader::readFields(const Node& map, T& record) {
    readFields(map, typeOf<T>(), &record);
}

template <class T>
void Reader::read(const Node& node, T& value) {
    // bool comes before the integers because it counts as an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        value = node.boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // The type's own limits are the bounds: 0 and 255 for a std::uint8_t.
        value = static_cast<T>(
            readInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(node.number());
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(readEnumerator(node, enumeratorListing<T>()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.text();
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        // Color is a `FloatTuple` as well, so this has to come first for it to be read as a
        // colour.
        value = readColor(node);
    } else if constexpr (detail::FloatTuple<T>) {
        // Four floats must all be given; for smaller tuples two are enough, so a Vec3 may be
        // written as `[1, 2]`.
        detail::readNumbers(node, value, sizeof(T) == sizeof(Vec4) ? 4 : 2);
    } else if constexpr (std::is_same_v<T, Vec2i>) {
        value = Vec2i(read<Vec2>(node));
    } else if constexpr (std::is_same_v<T, Quat>) {
        value = readRotation(node);
    } else if constexpr (std::is_same_v<T, Mat4>) {
        detail::readNumbers(node, value, 16);
    } else if constexpr (detail::isA<T, Ref>) {
        using Target = std::remove_pointer_t<decltype(value.get())>;
        // The reference is filled in through its untyped base; `castTo` and the typeid carry the
        // type that the target must have.
        static_cast<RefBase&>(value) = readReference(node, &castTo<Target>, typeid(Target));
    } else if constexpr (ReadsItself<T>) {
        value.readFrom(node, *this);
    } else if constexpr (Described<T>) {
        readFields(node, value);
    } else if constexpr (detail::isA<T, std::shared_ptr>) {
        detail::readShared(node, value, *this);
    } else if constexpr (detail::isA<T, std::optional>) {
        // The value is read afresh, not over the one held, unlike a shared_ptr's.
        value = node.isNull() ? T() : T(read<typename T::value_type>(node));
    } else if constexpr (detail::MapLike<T>) {
        // Entries are merged in: a key already present is read over in place, and keys that the
        // node does not name stay. A list, below, is replaced whole.
        for (const Node& entry : node.entries()) {
            read(entry, value[read<typename T::key_type>(entry.keyNode())]);
        }
    } else if constexpr (detail::ArrayLike<T>) {
        // A shorter list is accepted and leaves the remaining elements as they were.
        if (node.items().size() > value.size()) {
            node.fail("the list is too long");
        }
        for (std::size_t i = 0; i < node.items().size(); ++i) {
            read(node.items()[i], value[i]);
        }
    } else if constexpr (detail::ListLike<T>) {
        value.clear();
        for (const Node& item : node.items()) {
            value.push_back(read<typename T::value_type>(item));
        }
    } else {
        // The condition depends on T, so it fails just for a type that reaches this branch.
        static_assert(sizeof(T) == 0, "A field of this type needs `describe` or `readFrom`.");
    }
}

/// Copies a field for an instance: records deeply, and references through `relinker`.
template <class T>
void copyValue(T& to, const T& from, [[maybe_unused]] Relinker& relinker) {
    if constexpr (detail::isA<T, Ref>) {
        relinker.relink(to, from);
    } else if constexpr (CopiesItself<T>) {
        // Asked before the trivially copyable test, so that a type with a `copyFrom` is not copied
        // bytewise past its relinking.
        to.copyFrom(from, relinker);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        // This includes described records that are trivially copyable: they are copied whole, with
        // any members that `describe` leaves out.
        to = from;
    } else if constexpr (Described<T>) {
        typeOf<T>().copyFields(&to, &from, relinker);
    } else if constexpr (detail::isA<T, std::shared_ptr>) {
        using Held = typename T::element_type;
        if (!from) {
            to.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, Held>) {
            // A derived object is created through its own type information; copying it as a `Held`
            // would lose the derived part.
            if (const Held& held = *from; typeid(held) != typeid(Held)) {
                const TypeInfo& type = held.typeInfo();
                to.reset(static_cast<Held*>(type.create()));
                type.copyFields(TypeInfo::addressOf(*to), TypeInfo::addressOf(held), relinker);
                return;
            }
        }
        if constexpr (!std::is_abstract_v<Held>) {
            // Each pointer gets a record of its own, so two fields that shared one in the source
            // no longer share it in the copy.
            to = std::make_shared<Held>();
            copyValue(*to, *from, relinker);
        }
    } else if constexpr (detail::isA<T, std::optional>) {
        to.reset();
        if (from) {
            copyValue(to.emplace(), *from, relinker);
        }
    } else if constexpr (detail::MapLike<T>) {
        to.clear();
        for (const auto& [key, value] : from) {
            copyValue(to[key], value, relinker);
        }
    } else if constexpr (detail::ListLike<T> || detail::ArrayLike<T>) {
        // Whole assignment is quicker, and it also keeps std::vector<bool> out of the loop below,
        // as its elements cannot be bound to a `T&`.
        if constexpr (std::is_trivially_copyable_v<typename T::value_type>) {
            to = from;
        } else {
            if constexpr (detail::ListLike<T>) {
                to.resize(from.size());
            }
            for (std::size_t i = 0; i < from.size(); ++i) {
                copyValue(to[i], from[i], relinker);
            }
        }
    } else {
        to = from;
    }
}

// The lambdas capture nothing, so they convert to plain function pointers and the result can be a
// constant. Types that match no branch below, such as strings, enums and references, keep
// `channels` as the empty ValueType has it.
template <class T>
constexpr ValueType makeValueType() {
    ValueType type{};
    type.read = [](void* value, const Node& node, Reader& reader) {
        reader.read(node, *static_cast<T*>(value));
    };
    type.copy = [](void* to, const void* from, Relinker& relinker) {
        copyValue(*static_cast<T*>(to), *static_cast<const T*>(from), relinker);
    };
    if constexpr (std::is_arithmetic_v<T>) {
        type.channels = 1;
        type.getChannels = [](const void* value, float* numbers) {
            *numbers = static_cast<float>(*static_cast<const T*>(value));
        };
        // Whole numbers are rounded, not cut off: 2.6 sets an int to 3, and 0.4 sets a bool to
        // false.
        type.setChannels = [](void* value, const float* numbers) {
            *static_cast<T*>(value) =
                static_cast<T>(std::is_integral_v<T> ? std::nearbyint(*numbers) : *numbers);
        };
    } else if constexpr (detail::FloatTuple<T>) {
        type.channels = sizeof(T) / sizeof(float);
        type.getChannels = [](const void* value, float* numbers) {
            std::memcpy(numbers, value, sizeof(T));
        };
        type.setChannels = [](void* value, const float* numbers) {
            std::memcpy(value, numbers, sizeof(T));
        };
    } else if constexpr (Described<T>) {
        // The function is stored, not called, so the record's description is not needed until
        // someone asks for it.
        type.record = &typeOf<T>;
    }
    return type;
}

template <class T>
inline constexpr ValueType valueType = makeValueType<T>();

}  // namespace engine
