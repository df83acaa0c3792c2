#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Where the run's one `T` is remembered. It reads as none once that has been destroyed.
template <class T>
Ref<T>& sharedRef() {
    struct Holder {
        Ref<T> instance;
    };
    return engine::shared<Holder>().instance;
}

/// The run's one asset of type `T`, loaded on first use and then kept. None when it is missing.
template <class T>
Ref<T> sharedAsset(std::string_view path) {
    Ref<T>& held = sharedRef<T>();
    if (!held) {
        held = engine::load<T>(path);
    }
    return held;
}

/// Makes the run's one `T`, on a new object that outlasts scenes.
template <class T>
Ref<T> createShared(std::string objectName) {
    const Ref<engine::SceneObject> object = engine::createObject(std::move(objectName));
    engine::keepAcrossScenes(*object);
    return sharedRef<T>() = object->addComponent<T>();
}

/// The run's one `T`, made when there is none.
template <class T>
Ref<T> findOrCreateShared(const char* objectName) {
    return sharedRef<T>() ? sharedRef<T>() : createShared<T>(objectName);
}

}  // namespace quillon
