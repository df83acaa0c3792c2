#pragma once

#include <bit>
#include <utility>

#include "engine/data/codec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Collects a type's one description, which serves loading, copying, animation and calls by name.
///
///     void Trapdoor::describe(engine::TypeBuilder<Trapdoor>& type) {
///         type.base<Hatch>().field("delay", &Trapdoor::delay).method("open", &Trapdoor::open);
///     }
///     ENGINE_REGISTER(Trapdoor);
///
/// A subclass that adds nothing needs no `describe`, only ENGINE_REGISTER. A record that is only
/// ever a field needs `describe` but no registering. Names must be literals.
template <class T>
class TypeBuilder {
public:
    /// Takes over what `Base` describes. Component and Asset go without saying.
    template <class Base>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        info_.base_ = &typeOf<Base>();
        info_.toBase_ = [](void* instance) -> void* {
            return static_cast<Base*>(static_cast<T*>(instance));
        };
        return *this;
    }

    /// A number, flag, text, enumeration, vector, rotation, rectangle, colour, curve, Ref,
    /// AuthoredEvent or record; or a list, array, map, optional or shared_ptr of these.
    template <class F, class Owner>
    TypeBuilder& field(std::string_view name, F Owner::*member) {
        // A pointer to a data member is its offset, on every platform that we build for.
        info_.addField(name, valueType<F>, std::bit_cast<std::ptrdiff_t, F T::*>(member));
        return *this;
    }

    /// A field behind accessors. The setter is called on templates, and before `whenCreated`, too.
    template <class Result, class Reading, class Argument, class Writing>
    TypeBuilder& property(std::string_view name, Result (Reading::*getter)() const,
                          void (Writing::*setter)(Argument)) {
        using F = std::remove_cvref_t<Result>;
        const auto access = [](const FieldInfo& field, void* owner, bool write,
                               FieldInfo::Use use) {
            T& self = *static_cast<T*>(owner);
            F value = (self.*fromMethodKey<decltype(getter)>(field.getter))();
            use(&value);
            if (write) {
                (self.*fromMethodKey<decltype(setter)>(field.setter))(std::move(value));
            }
        };
        info_.addField({name, &valueType<F>, 0, access, toMethodKey(getter), toMethodKey(setter)});
        return *this;
    }

    /// Lets authored events, clips and `callMethod` call it. Arguments travel as Values.
    template <class R, class Owner, class... Args>
    TypeBuilder& method(std::string_view name, R (Owner::*pointer)(Args...)) {
        return addMethod<decltype(pointer), R, Args...>(name, pointer);
    }
    template <class R, class Owner, class... Args>
    TypeBuilder& method(std::string_view name, R (Owner::*pointer)(Args...) const) {
        return addMethod<decltype(pointer), R, Args...>(name, pointer);
    }

    static TypeInfo build() {
        TypeInfo info(typeid(T));
        TypeBuilder builder(info);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            builder.template base<Component>();
        }
        if constexpr (Described<T>) {
            builder.apply(&T::describe);
        }
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
            info.create_ = []() -> Object* { return new T(); };
        }
        return info;
    }

private:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class Describer>
    void apply([[maybe_unused]] void (*describe)(TypeBuilder<Describer>&)) {
        if constexpr (std::is_same_v<Describer, T>) {
            describe(*this);
        } else {
            base<Describer>();
        }
    }

    template <class Pointer, class R, class... Args>
    TypeBuilder& addMethod(std::string_view name, Pointer pointer) {
        const auto call = [](const MethodInfo& method, void* owner, const Value* arguments) {
            return invoke<R, Args...>(*static_cast<T*>(owner),
                                      fromMethodKey<Pointer>(method.pointer), arguments,
                                      std::index_sequence_for<Args...>());
        };
        info_.addMethod({name, sizeof...(Args), call,
                         argumentReader<std::remove_cvref_t<Args>...>(), toMethodKey(pointer)});
        return *this;
    }

    template <class R, class... Args, class Pointer, std::size_t... indices>
    static Value invoke(T& self, Pointer pointer, [[maybe_unused]] const Value* arguments,
                        std::index_sequence<indices...>) {
        const auto call = [&]() -> R {
            return (self.*pointer)(arguments[indices].template to<std::remove_cvref_t<Args>>()...);
        };
        if constexpr (std::is_arithmetic_v<R> || std::is_same_v<R, Value>) {
            return call();
        } else {
            static_cast<void>(call());
            return {};
        }
    }

    template <class First = void, class... Rest>
    static auto argumentReader() -> Value (*)(const Node&, Reader&) {
        if constexpr (std::is_void_v<First>) {
            return nullptr;
        } else if constexpr (std::is_same_v<First, std::string_view>) {
            return argumentReader<std::string>();
        } else if constexpr (std::is_base_of_v<Object, std::remove_pointer_t<First>>) {
            return argumentReader<Ref<std::remove_cv_t<std::remove_pointer_t<First>>>>();
        } else if constexpr (!std::is_same_v<First, Value> &&
                             (std::is_constructible_v<Value, First> || ReadsItself<First>)) {
            return [](const Node& node, Reader& reader) {
                return Value::from(reader.read<First>(node));
            };
        } else {
            return nullptr;
        }
    }

    TypeInfo& info_;
};

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = TypeBuilder<T>::build();
    return info;
}

}  // namespace engine

#define ENGINE_JOIN_TOKENS(a, b) a##b
#define ENGINE_UNIQUE_NAME(prefix, line) ENGINE_JOIN_TOKENS(prefix, line)

/// Makes a component or asset type known to data and to `instantiate`. Goes in its source file.
#define ENGINE_REGISTER(Type)                                                     \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(registered, __LINE__) = \
        ::engine::TypeInfo::enrol(typeid(Type), &::engine::typeOf<Type>)
