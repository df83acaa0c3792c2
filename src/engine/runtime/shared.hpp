#pragma once

namespace engine {

namespace detail {
/// Has `end` called when the runtime ends, before those that were given earlier.
void endWithRuntime(void (*end)());
bool startWithRuntime(void (*start)());

template <class T>
inline T* sharedInstance = nullptr;
}  // namespace detail

/// The runtime's one `T`, made on first use and destroyed after the scene and the assets. Whatever
/// would be a mutable static lives in one of these, so that the next runtime starts afresh:
///
///     struct LampStatics { engine::Ref<Lamp> brightest; };
///     engine::shared<LampStatics>().brightest = this;
///
/// The first use must be on the main thread.
template <class T>
T& shared() {
    T*& instance = detail::sharedInstance<T>;
    if (!instance) {
        instance = new T();
        detail::endWithRuntime([] {
            delete detail::sharedInstance<T>;
            detail::sharedInstance<T> = nullptr;
        });
    }
    return *instance;
}

/// Null rather than making one.
template <class T>
T* sharedIfMade() {
    return detail::sharedInstance<T>;
}

}  // namespace engine

/// Makes `shared<Type>()` as soon as a runtime starts. If it throws, so does starting.
#define ENGINE_START_WITH_RUNTIME(Type)                                       \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(starts, __LINE__) = \
        ::engine::detail::startWithRuntime([] { ::engine::shared<Type>(); })
