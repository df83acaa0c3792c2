#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/data/node.hpp"
#include "engine/fwd.hpp"

namespace engine {

/// The ids of one template file, as built at one place.
struct IdScope {
    struct Entry {
        Object* target = nullptr;
        const IdScope* included = nullptr;
    };

    std::map<std::string, Entry, std::less<>> ids;
    SceneObject* root = nullptr;
    const IdScope* includedAtRoot = nullptr;  ///< Its ids count as this file's own.

    void add(const Node& id, Entry entry);
    /// Follows "id", "id.innerId", "id.Type" or "Type". Null when it leads nowhere.
    Object* find(std::string_view path) const;
    /// The first component of that type on the object, or else below it.
    static Object* findByType(SceneObject& object, std::string_view typeName);
};

}  // namespace engine
