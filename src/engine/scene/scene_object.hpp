#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/transform.hpp"

namespace engine {

inline constexpr int layerCount = 32;

/// A set of layers, one bit each. Authored as a number, or as a list of layer names and numbers.
struct LayerMask {
    int bits = 0;

    constexpr LayerMask(int value = 0) : bits(value) {}
    constexpr operator int() const { return bits; }
    constexpr bool contains(int layer) const { return ((bits >> layer) & 1) != 0; }

    void readFrom(const Node& node, Reader& reader);
};

/// A layer's number, or its name in the asset "Engine/layers".
int readLayer(const Node& node);

/// A node of the scene, or of a template: a name, a layer, a transform and components.
/// Make one with `createObject` or `instantiate`, and end it with `destroy`.
class SceneObject final : public Object {
public:
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    static void* operator new(std::size_t size) { return SlotPool::take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        SlotPool::give(memory, size);
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The names from the root down, as "Level/Lift/Rope".
    std::string path() const;
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);
    Transform& transform() const { return transform_; }

    /// Its own flag.
    bool activeSelf() const { return activeSelf_; }
    /// It is in the scene, and it and everything above it are switched on.
    bool isActive() const { return active_; }
    void setActive(bool active);
    /// Templates can be read and written, but get no callbacks.
    bool isTemplate() const { return template_; }

    /// Runs its `whenCreated` before it returns, if the object is active.
    template <class T>
    Ref<T> addComponent() {
        T* added = new T();
        adopt(added);
        return added;
    }
    Ref<Component> addComponent(const TypeInfo& type);

    /// The first one of a class or an interface, or none.
    template <class T>
    Ref<T> component() const {
        return dynamic_cast<T*>(findFirst(&is<T>, Search::Here));
    }
    template <class T>
    std::vector<Ref<T>> components() const {
        return findAll<T>(Search::Here);
    }
    /// Here first, and then below, depth first.
    template <class T>
    Ref<T> componentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(findFirst(&is<T>, below(includeInactive)));
    }
    template <class T>
    std::vector<Ref<T>> componentsInChildren(bool includeInactive = false) const {
        return findAll<T>(below(includeInactive));
    }
    /// The same ones, in the same order, without making a list; `visit` must leave the tree be.
    template <class T>
    void forEachInChildren(FunctionRef<void(T&)> visit, bool includeInactive = false) const {
        findFirst(
            [&](Component& candidate) {
                if (auto* match = dynamic_cast<T*>(&candidate)) {
                    visit(*match);
                }
                return false;
            },
            below(includeInactive));
    }
    /// Here first, and then upward.
    template <class T>
    Ref<T> componentInParents() const {
        return dynamic_cast<T*>(findFirst(&is<T>, Search::Above));
    }
    /// Without the transform. Not to be walked while components are added.
    std::span<Component* const> allComponents() const { return components_; }

    std::string logName() const override { return path(); }
    static void describe(TypeBuilder<SceneObject>& type);

private:
    friend class Component;
    friend class Notify;
    friend class RoutineRunner;
    friend class SceneState;
    friend class Transform;
    friend class TreeCopier;

    enum class Search { Here, Above, ActiveBelow, AllBelow };

    SceneObject();

    template <class T>
    static bool is(Component& candidate) {
        return dynamic_cast<T*>(&candidate) != nullptr;
    }
    static Search below(bool includeInactive) {
        return includeInactive ? Search::AllBelow : Search::ActiveBelow;
    }
    template <class T>
    std::vector<Ref<T>> findAll(Search search) const {
        std::vector<Ref<T>> found;
        findFirst(
            [&found](Component& candidate) {
                if (auto* match = dynamic_cast<T*>(&candidate)) {
                    found.emplace_back(match);
                }
                return false;
            },
            search);
        return found;
    }
    Component* findFirst(FunctionRef<bool(Component&)> matches, Search search) const;
    void adopt(Component* component);
    /// `goesLive` also turns a template tree into a live one, in the same walk.
    void refreshActivity(bool goesLive = false);
    void spreadActivity(bool parentActive, std::vector<Component*>& changed, bool goesLive = false);
    /// In a pass over `children`, asks for the objects ahead, then for their lists of components,
    /// and then for the components.
    static void prefetchChildren(const SlotVector<Transform*>& children, std::size_t index);

    std::string name_;
    std::string tag_;
    mutable Transform transform_;
    SlotVector<Component*> components_;
    int layer_ = 0;
    int deactivations_ = 0;
    bool activeSelf_ = true;
    bool active_ = false;
    bool template_ = false;
    bool keptAcrossScenes_ = false;
    bool ending_ = false;
};

inline Transform& Component::transform() const {
    return object_->transform();
}
template <class T>
Ref<T> Component::component() const {
    return object_->component<T>();
}
template <class T>
std::vector<Ref<T>> Component::components() const {
    return object_->components<T>();
}
template <class T>
Ref<T> Component::componentInChildren(bool includeInactive) const {
    return object_->componentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::componentsInChildren(bool includeInactive) const {
    return object_->componentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::componentInParents() const {
    return object_->componentInParents<T>();
}
template <class T>
Ref<T> Component::addComponent() const {
    return object_->addComponent<T>();
}

}  // namespace engine
