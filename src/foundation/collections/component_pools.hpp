#pragma once

#include <map>
#include <vector>

#include "foundation/core.hpp"

namespace quillon::Collections {

/// Stacks of switched-off objects by key: what the two pools below have in common.
class Buckets {
public:
    /// The last one put in that is still alive, switched on; or none.
    Ref<engine::Component> take(int key);
    /// Switches its object off, and destroys it if the bucket already holds `limit`.
    void put(int key, engine::Component& component, int limit);
    void clear() { stacks_.clear(); }

private:
    std::map<int, std::vector<Ref<engine::Component>>> stacks_;
};

/// A pool of components by number, which makes new ones through a function.
class IndexedComponentCash {
public:
    using Generator = Callback<Ref<engine::Component>(int id)>;

    explicit IndexedComponentCash(Generator generateMethod = {});

    Ref<engine::Component> generateObject(int id);
    Ref<engine::Component> generateObject(int id, const Generator& generator);
    void deleteObject(int id, int limit, engine::Component& component);

    /// Forgets the pooled objects, which have gone with their level.
    void objectsDeleted() { storage_.clear(); }

private:
    Generator generateMethod_;
    Buckets storage_;
};

/// A pool of components by the template that they came from.
class NVTemplateCash {
public:
    template <class T>
    Ref<T> generateObject(const Ref<T>& original) {
        const Ref<engine::Component> pooled = storage_.take(keyOf(*original));
        return pooled ? pooled.as<T>() : instatiate(original);
    }

    /// A new instance is switched off and on once, so that it starts out as a reused one does.
    template <class T>
    static Ref<T> instatiate(const Ref<T>& original) {
        const Ref<T> made = engine::instantiate(original);
        made->object().setActive(false);
        made->object().setActive(true);
        return made;
    }

    void deleteObject(const engine::Component& original, engine::Component& instance, int limit);

    /// Pools `amount` more instances ahead of their use.
    void extendCash(const engine::Component& original, int amount, engine::Transform* parent);

    /// Forgets the pooled objects, which have gone with their level.
    void allObjectsDeleted() { storage_.clear(); }

private:
    static int keyOf(const engine::Component& original) { return original.object().instanceId(); }

    Buckets storage_;
};

}  // namespace quillon::Collections
