#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/value.hpp"

namespace engine {

/// Leads the references of a tree that is being copied into the copy.
class Relinker {
public:
    /// Sets `to` to the copy of what `from` points at, or to the same if that is not being copied.
    virtual void relink(RefBase& to, const RefBase& from) = 0;

protected:
    ~Relinker() = default;
};

/// What can be done with a field of some C++ type.
struct ValueType {
    void (*read)(void* value, const Node& node, Reader& reader);
    void (*copy)(void* to, const void* from, Relinker& relinker);
    /// How many numbers an animation sees in it: 1 for a number or flag, 2 to 4 for a vector,
    /// rectangle or colour, and otherwise 0.
    int channels;
    void (*getChannels)(const void* value, float* numbers);
    void (*setChannels)(void* value, const float* numbers);
    /// Null unless it is a described record.
    const TypeInfo& (*record)();
};

/// A described field, or a getter and setter that stand for one.
struct FieldInfo {
    using Use = FunctionRef<void(void* value)>;

    std::string_view name;
    const ValueType* type = nullptr;
    std::ptrdiff_t offset = 0;
    void (*accessProperty)(const FieldInfo& field, void* owner, bool write, Use use) = nullptr;
    MethodKey getter{};
    MethodKey setter{};

    /// Hands the value to `use`, which may change it when `write` is set.
    void access(void* owner, bool write, Use use) const;
};

/// A method that data may call by name.
struct MethodInfo {
    std::string_view name;
    int argumentCount = 0;
    Value (*call)(const MethodInfo& method, void* owner, const Value* arguments) = nullptr;
    /// Reads an authored first argument. Null when there is none, or it cannot be authored.
    Value (*readArgument)(const Node& node, Reader& reader) = nullptr;
    MethodKey pointer{};
};

/// What a type says of itself in its `describe`.
class TypeInfo {
public:
    /// A member, and the address of the part of the instance that declares it.
    template <class Member>
    struct Found {
        const Member* member = nullptr;
        void* owner = nullptr;

        explicit operator bool() const { return member != nullptr; }
    };

    explicit TypeInfo(const std::type_info& id);

    /// As data spells it: without `quillon::` or `engine::`, and with dots, as "ui.Image".
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool derivesFrom(const TypeInfo& other) const;
    /// Its own, without those of its bases.
    const std::vector<FieldInfo>& fields() const { return fields_; }

    bool canCreate() const { return create_ != nullptr; }
    /// A new instance that the caller owns. Throws when the type is abstract or not registered.
    Object* create() const;

    // `instance` is the address of the whole object; see `addressOf`.
    Found<FieldInfo> findField(void* instance, std::string_view name) const;
    Found<MethodInfo> findMethod(void* instance, std::string_view name) const;
    void copyFields(void* to, const void* from, Relinker& relinker) const;
    /// The part of `instance` that the base `depth` steps up declares.
    void* baseOf(void* instance, int depth) const;

    static void* addressOf(const Object& object);
    /// Among the registered types; null when there is none.
    static const TypeInfo* find(std::string_view name);
    /// A type that is not registered gets a bare description.
    static const TypeInfo& of(const std::type_info& id);
    static std::vector<const TypeInfo*> allRegistered();
    static bool enrol(const std::type_info& id, const TypeInfo& (*describe)());

private:
    template <class T>
    friend class TypeBuilder;
    friend class Component;
    friend class SceneObject;
    friend class TreeCopier;

    void addField(std::string_view name, const ValueType& type, std::ptrdiff_t offset);
    void addField(const FieldInfo& field);
    void addMethod(const MethodInfo& method);
    template <class Member>
    Found<Member> findMember(std::vector<Member> TypeInfo::*members, void* instance,
                             std::string_view name) const;

    std::string name_;
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    Object* (*create_)() = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    mutable std::uint8_t ignoredHooks_ = 0;  ///< Callbacks that its instances were found to lack.
};

bool hasMethod(const Object& target, std::string_view name);
/// Calls a described method, which may take fewer arguments than are given. Throws when there is
/// none of that name.
Value callMethod(Object& target, std::string_view name, std::span<const Value> arguments = {});
/// Calls the method on every component of the object that has it, and answers whether any had.
bool callOnComponents(SceneObject& object, std::string_view name, const Value& argument = {});

}  // namespace engine
