/*
 * Describes C++ types at run time, so that data can find them by name, make instances, reach
 * fields and call methods. Describers are enrolled under the address of a `std::type_info`, and
 * run when a lookup hits them or all are listed. Searches for a field or method climb from a type
 * through its bases and move the instance pointer along, so a result pairs the member with the
 * part that declares it. The free functions at the end start from an object's own description and
 * its whole address.
 */
#include "engine/data/type_info.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core.hpp"

namespace engine {

namespace {

using Describer = const TypeInfo& (*)();

// The search resumes behind the text put in, so a replacement is not itself replaced. `from` must
// not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Prefixes have to go while they still end in `::`, before the rest become dots:
// `engine::ui::Image` turns into `ui::Image`, then `ui.Image`.
std::string dataName(const std::type_info& id) {
    // The demangler allocates with malloc, hence `std::free`. It gives null on failure, and the
    // raw name is used then.
    const std::unique_ptr<char, void (*)(void*)> spelled(
        abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = spelled ? spelled.get() : id.name();
    for (const char* noise : {"(anonymous namespace)::", "quillon::", "engine::"}) {
        replaceAll(name, noise, "");
    }
    replaceAll(name, "::", ".");
    return name;
}

/// Filled before `main`. Names are worked out on first use, and descriptions later still.
struct Registry {
    std::unordered_map<const std::type_info*, Describer> byId;
    // Two types can shorten to the same name. Both are kept, so that `find` can tell.
    std::multimap<std::string, Describer, std::less<>> byName;
    // Map nodes stay put, so the references that `of` hands out survive later insertions.
    std::map<const std::type_info*, TypeInfo> bare;
    std::mutex bareMutex;

    const auto& names() {
        // Enrolling only adds, and each id yields one entry here, so equal sizes mean that the
        // names are up to date.
        if (byName.size() != byId.size()) {
            byName.clear();
            for (const auto& [id, describe] : byId) {
                byName.emplace(dataName(*id), describe);
            }
        }
        return byName;
    }
};

// Built on the first call, so static initialisers can enrol types in whatever order they run.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void FieldInfo::access(void* owner, bool write, Use use) const {
    if (accessProperty) {
        accessProperty(*this, owner, write, use);
    } else {
        // The offset counts from the part that declares the field, so `owner` must be that part's
        // address, as `findField` returns it.
        use(static_cast<char*>(owner) + offset);
    }
}

TypeInfo::TypeInfo(const std::type_info& id) : name_(dataName(id)) {}

// A type counts as derived from itself. Descriptions are compared by address, so each type must
// have just one.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
    return this == &other || (base_ && base_->derivesFrom(other));
}

Object* TypeInfo::create() const {
    if (!create_) {
        throw std::logic_error(name_ + " is abstract or not registered, and cannot be made");
    }
    Object* created = create_();
    created->type_ = this;
    return created;
}

template <class Member>
TypeInfo::Found<Member> TypeInfo::findMember(std::vector<Member> TypeInfo::*members, void* instance,
                                             std::string_view name) const {
    // A type's own members come first, so one of the same name in a base is hidden.
    for (const Member& member : this->*members) {
        if (member.name == name) {
            return {&member, instance};
        }
    }
    return base_ ? base_->findMember(members, toBase_(instance), name) : Found<Member>();
}

TypeInfo::Found<FieldInfo> TypeInfo::findField(void* instance, std::string_view name) const {
    return findMember(&TypeInfo::fields_, instance, name);
}

TypeInfo::Found<MethodInfo> TypeInfo::findMethod(void* instance, std::string_view name) const {
    return findMember(&TypeInfo::methods_, instance, name);
}

void* TypeInfo::baseOf(void* instance, int depth) const {
    const TypeInfo* type = this;
    // `depth` must not exceed the number of bases above this type, as `base_` is null at the top.
    for (; depth > 0; --depth, type = type->base_) {
        instance = type->toBase_(instance);
    }
    return instance;
}

// Copies the bases' fields before its own, each level with both pointers moved to its part. The
// two accesses are nested because a value is only handed out for the length of the callback.
void TypeInfo::copyFields(void* to, const void* from, Relinker& relinker) const {
    void* source = const_cast<void*>(from);
    if (base_) {
        base_->copyFields(toBase_(to), toBase_(source), relinker);
    }
    for (const FieldInfo& field : fields_) {
        field.access(source, false, [&](void* original) {
            field.access(to, true, [&](void* copy) { field.type->copy(copy, original, relinker); });
        });
    }
}

// A `dynamic_cast` to void gives the start of the most derived object, which can differ from the
// address of its `Object` part.
void* TypeInfo::addressOf(const Object& object) {
    return const_cast<void*>(dynamic_cast<const void*>(&object));
}

const TypeInfo* TypeInfo::find(std::string_view name) {
    const auto [first, last] = registry().names().equal_range(name);
    if (std::distance(first, last) > 1) {
        throw std::logic_error(fmt::format("two registered types are called {}", name));
    }
    return first == last ? nullptr : &first->second();
}

const TypeInfo& TypeInfo::of(const std::type_info& id) {
    if (const auto found = registry().byId.find(&id); found != registry().byId.end()) {
        return found->second();
    }
    const std::lock_guard lock(registry().bareMutex);
    // A bare description has a name but no base, members or way to create, so `create` throws on
    // it.
    return registry().bare.try_emplace(&id, id).first->second;
}

std::vector<const TypeInfo*> TypeInfo::allRegistered() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, describe] : registry().names()) {
        types.push_back(&describe());
    }
    return types;
}

// False when the id was enrolled before; the first describer then stays.
bool TypeInfo::enrol(const std::type_info& id, Describer describe) {
    return registry().byId.emplace(&id, describe).second;
}

void TypeInfo::addField(std::string_view name, const ValueType& type, std::ptrdiff_t offset) {
    addField({name, &type, offset});
}

void TypeInfo::addField(const FieldInfo& field) {
    fields_.push_back(field);
}

void TypeInfo::addMethod(const MethodInfo& method) {
    methods_.push_back(method);
}

bool hasMethod(const Object& target, std::string_view name) {
    return static_cast<bool>(target.typeInfo().findMethod(TypeInfo::addressOf(target), name));
}

Value callMethod(Object& target, std::string_view name, std::span<const Value> arguments) {
    const auto [method, owner] = target.typeInfo().findMethod(TypeInfo::addressOf(target), name);
    if (!method) {
        throw std::invalid_argument(fmt::format("{} has no method '{}'", target.logName(), name));
    }
    // `call` gets a bare pointer without a count, so too few arguments must be caught here. Spare
    // ones are let through.
    if (std::ssize(arguments) < method->argumentCount) {
        throw std::invalid_argument(fmt::format("'{}' of {} needs {} argument(s)", name,
                                                target.logName(), method->argumentCount));
    }
    return method->call(*method, owner, arguments.data());
}

bool callOnComponents(SceneObject& object, std::string_view name, const Value& argument) {
    bool called = false;
    // The count is taken first, so components that a call appends are not called in this round.
    const std::size_t count = object.allComponents().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component& component = *object.allComponents()[i]; hasMethod(component, name)) {
            callMethod(component, name, {&argument, 1});
            called = true;
        }
    }
    return called;
}

}  // namespace engine
