#pragma once

#include <optional>
#include <string_view>
#include <typeinfo>

#include "engine/data/node.hpp"
#include "engine/data/type_info.hpp"

namespace engine {

struct IdScope;

/// Answers the object as the class or interface that a reference wants, or null.
using Cast = void* (*)(Object& object);

template <class T>
void* castTo(Object& object) {
    return dynamic_cast<T*>(&object);
}

/// Turns YAML into values, resolving references from the place in a template where it stands.
/// A type with a short form of its own has `void readFrom(const Node&, Reader&)`.
class Reader {
public:
    /// Knows no ids, only paths.
    Reader() = default;
    Reader(const IdScope& scope, SceneObject& self) : scope_(&scope), self_(&self) {}

    /// Reads anything that can be a field. A record keeps the fields that are not mentioned.
    template <class T>
    void read(const Node& node, T& value);
    template <class T>
    T read(const Node& node) {
        T value{};
        read(node, value);
        return value;
    }

    /// Reads a map into the described fields, passing over the keys in `skipped`. A fault in one
    /// field is logged, and the others are still read.
    void readFields(const Node& map, const TypeInfo& type, void* instance,
                    std::initializer_list<std::string_view> skipped = {});
    template <class T>
    void readFields(const Node& map, T& record);

    /// An id, "self", "parent", "root", a path that starts with "/", an asset written in place, or
    /// null. An object's id also stands for its transform and for its first fitting component.
    RefBase readReference(const Node& node, Cast cast, const std::type_info& wanted);
    /// A new object of the map's `type`, or else of `wanted`, with its fields read. The caller owns
    /// it.
    Object* readNewObject(const Node& map, Cast cast, const std::type_info& wanted);

    static void readNumbers(const Node& node, float* numbers, int least, int most);
    static Color readColor(const Node& node);
    /// An angle about z, or three Euler angles, in degrees.
    static Quat readRotation(const Node& node);
    static long long readInteger(const Node& node, long long min, unsigned long long max);
    /// A name, a number, or a list of flags. `listing` is what `enumeratorListing` answers.
    static long long readEnumerator(const Node& node, std::string_view listing);

private:
    Object* findById(const Node& node) const;

    const IdScope* scope_ = nullptr;
    SceneObject* self_ = nullptr;
};

}  // namespace engine
