#pragma once

#include "platform/assets/processes.hpp"

namespace quillon::Norvak::Loading {

/// Something that is being loaded, and those who wait for it. It becomes ready exactly once.
template <class T>
class ObjectOperation : public engine::Object {
public:
    using Listener = Callback<void(const T&)>;

    /// The process whose progress stands for this operation, if any.
    Ref<Process> process;

    bool isReady() const { return object_.has_value(); }
    /// None until it is ready.
    T object() const { return object_.value_or(T()); }
    /// Failures go to the error handler instead, so this is always empty.
    std::string lastError() const { return {}; }

    float progress() const {
        constexpr float shareOfProcess = 0.9f;
        return isReady() ? 1.0f : process ? shareOfProcess * process->Progress() : 0.0f;
    }

    void setPriority(float priority) {
        if (process) {
            process->setPriority(priority);
        }
    }

    /// Calls it at once when the object is there.
    void addListener(Listener listener) {
        if (isReady()) {
            listener(*object_);
        } else {
            onFinish_.push_back(std::move(listener));
        }
    }

    void becomeReady(T object) {
        if (isReady()) {
            throw std::logic_error("Become ready method of " + typeInfo().name() +
                                   " is called twice which have to be called only once!");
        }
        object_ = std::move(object);
        process.reset();
        for (const Listener& listener : std::exchange(onFinish_, {})) {
            engine::guarded(listener.owner(), [&] { listener(*object_); });
        }
    }

private:
    std::vector<Listener> onFinish_;
    std::optional<T> object_;
};

/// Holds its bundle back until those that it depends on have loaded.
class AssetBundleOperation : public ObjectOperation<std::shared_ptr<AssetBundle>> {
public:
    explicit AssetBundleOperation(int dependencyCount) : dependencyCount_(dependencyCount) {}

    /// Its own load has ended, perhaps with none.
    void bundleArrived(std::shared_ptr<AssetBundle> bundle) {
        temporaryBundle_ = std::move(bundle);
        completeIfDue();
    }

    void dependencyLoaded() {
        ++loadedDependencyCount_;
        completeIfDue();
    }

    bool allDependenciesLoaded() const { return loadedDependencyCount_ == dependencyCount_; }

private:
    void completeIfDue() {
        if (temporaryBundle_ && allDependenciesLoaded()) {
            becomeReady(*std::exchange(temporaryBundle_, std::nullopt));
        }
    }

    int dependencyCount_;
    int loadedDependencyCount_ = 0;
    std::optional<std::shared_ptr<AssetBundle>> temporaryBundle_;
};

}  // namespace quillon::Norvak::Loading
