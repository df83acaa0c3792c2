/*
 * Reuses switched-off components in place of making new ones, with one stack per key. A request
 * first takes from the stack and falls back on a generator or a new instance; a returned component
 * is switched off and stacked, or destroyed when its stack is full. The indexed pool uses the
 * caller's number as key, the template pool the instance id of the original's object.
 */
#include "foundation/collections/component_pools.hpp"

#include <limits>
#include <stdexcept>

namespace quillon::Collections {

Ref<engine::Component> Buckets::take(int key) {
    auto& stack = stacks_[key];
    // References to components destroyed while pooled are dropped on the way down to a live one.
    while (!stack.empty()) {
        const Ref<engine::Component> component = stack.back();
        stack.pop_back();
        if (component) {
            component->object().setActive(true);
            return component;
        }
    }
    return nullptr;
}

void Buckets::put(int key, engine::Component& component, int limit) {
    component.object().setActive(false);
    // Dead references count towards the limit until they are popped. With a limit of 2 a third
    // component is destroyed, and with 0 none is kept.
    if (auto& stack = stacks_[key]; std::ssize(stack) < limit) {
        stack.emplace_back(component);
    } else {
        engine::destroy(component.object());
    }
}

IndexedComponentCash::IndexedComponentCash(Generator generateMethod)
    : generateMethod_(std::move(generateMethod)) {}

Ref<engine::Component> IndexedComponentCash::generateObject(int id) {
    return generateObject(id, generateMethod_);
}

Ref<engine::Component> IndexedComponentCash::generateObject(int id, const Generator& generator) {
    if (Ref<engine::Component> pooled = storage_.take(id)) {
        return pooled;
    }
    if (!generator) {
        throw std::logic_error("the pool is empty and has no generator");
    }
    return generator(id);
}

void IndexedComponentCash::deleteObject(int id, int limit, engine::Component& component) {
    storage_.put(id, component, limit);
}

void NVTemplateCash::deleteObject(const engine::Component& original, engine::Component& instance,
                                  int limit) {
    storage_.put(keyOf(original), instance, limit);
}

// Passes the largest possible limit, so that the new instances are pooled, not destroyed.
void NVTemplateCash::extendCash(const engine::Component& original, int amount,
                                engine::Transform* parent) {
    for (int i = 0; i < amount; ++i) {
        deleteObject(original, *engine::instantiate(original, parent),
                     std::numeric_limits<int>::max());
    }
}

}  // namespace quillon::Collections
