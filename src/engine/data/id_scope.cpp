/*
 * Keeps the ids of one scope and turns written paths into objects. `add` fills the table, refusing
 * names that a path could not reach; `find` looks up the part before the first dot and hands the
 * rest to an included scope or to a search by component type.
 */
#include "engine/data/id_scope.hpp"

#include "engine/core.hpp"

namespace engine {

void IdScope::add(const Node& id, Entry entry) {
    const std::string& name = id.text();
    // `find` cuts a path at its first dot and answers "root" without the table, so only the root
    // object itself may carry that id.
    if (name.empty() || name.starts_with('/') || name.find('.') != name.npos || name == "self" ||
        name == "parent" || (name == "root" && entry.target != root)) {
        id.fail(fmt::format("'{}' cannot be an id", name));
    }
    if (!ids.emplace(name, entry).second) {
        id.fail(fmt::format("the id '{}' is used twice", name));
    }
}

Object* IdScope::find(std::string_view path) const {
    const std::size_t dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    Entry entry;
    if (head == "root") {
        entry = {root, this};
    }
    // Own ids win over those of the scopes along `includedAtRoot`.
    for (const IdScope* scope = this; scope && !entry.target; scope = scope->includedAtRoot) {
        if (const auto found = scope->ids.find(head); found != scope->ids.end()) {
            entry = found->second;
        }
    }

    if (!entry.target) {
        return findByType(*root, path);
    }
    if (dot == path.npos) {
        return entry.target;
    }
    const std::string_view rest = path.substr(dot + 1);
    // For "root" this is the same scope, so "root.door" is looked up here as "door".
    if (entry.included) {
        return entry.included->find(rest);
    }
    auto* object = dynamic_cast<SceneObject*>(entry.target);
    return object ? findByType(*object, rest) : nullptr;
}

Object* IdScope::findByType(SceneObject& object, std::string_view typeName) {
    if (const TypeInfo* type = TypeInfo::find(typeName)) {
        for (const Ref<Component>& component : object.componentsInChildren<Component>(true)) {
            if (component->typeInfo().derivesFrom(*type)) {
                return component;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
