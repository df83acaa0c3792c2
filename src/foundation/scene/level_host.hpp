#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// Sits on the level root, and keeps one object of each type for as long as the level lasts.
class NVDependentSingelton : public engine::Component {
public:
    class ISingelton {
    public:
        virtual ~ISingelton() = default;
        /// The level is ending.
        virtual void clearMemory() {}
    };

    /// None between levels.
    static Ref<NVDependentSingelton> Instance();
    static Ref<engine::Transform> TargetObject();
    /// Puts a host on that object, unless there is one already.
    static void setTargetObject(engine::Transform& target);

    engine::Transform& Tr() const { return transform(); }

    /// The level's `T`. The first call makes it with `generate`, which answers a shared_ptr for the
    /// host to keep, or a Ref to a component.
    template <class T, class Generate>
    T* InstanceForType(Generate generate) {
        const Entry* entry = find(typeid(T));
        if (!entry) {
            auto made = generate();
            Entry added{typeid(T)};
            if constexpr (std::is_base_of_v<engine::RefBase, decltype(made)>) {
                added.inScene = made;
            } else {
                added.owned = std::move(made);
            }
            entry = &subSingeltons_.emplace_back(std::move(added));
        }
        return static_cast<T*>(entry->get());
    }

    void ClearMemory();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<ISingelton> owned;
        Ref<ISingelton> inScene;

        ISingelton* get() const { return owned ? owned.get() : inScene.get(); }
    };

    void whenCreated() override;
    void whenDestroyed() override { ClearMemory(); }
    const Entry* find(std::type_index type) const;

    std::vector<Entry> subSingeltons_;
};

}  // namespace quillon
