/*
 * Keeps the live host in one shared slot: whenCreated fills it, Instance and TargetObject read it,
 * and ClearMemory empties it when the host is destroyed.
 */
#include "foundation/scene/level_host.hpp"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

Ref<NVDependentSingelton>& liveHost() {
    return engine::shared<Ref<NVDependentSingelton>>();
}

}  // namespace

Ref<NVDependentSingelton> NVDependentSingelton::Instance() {
    return liveHost();
}

Ref<engine::Transform> NVDependentSingelton::TargetObject() {
    return liveHost() ? &liveHost()->Tr() : nullptr;
}

void NVDependentSingelton::setTargetObject(engine::Transform& target) {
    if (!liveHost()) {
        target.addComponent<NVDependentSingelton>();
    }
}

void NVDependentSingelton::ClearMemory() {
    // The list is emptied before the first clearMemory call, so a nested or second ClearMemory
    // finds nothing to clear twice. An entry whose scene object is gone answers null and is passed
    // over.
    for (const Entry& entry : std::exchange(subSingeltons_, {})) {
        if (ISingelton* singleton = entry.get()) {
            singleton->clearMemory();
        }
    }
    // A newer host may have taken the slot, and an older one must not empty it.
    if (liveHost() == this) {
        liveHost() = nullptr;
    }
}

void NVDependentSingelton::whenCreated() {
    liveHost() = this;
}

const NVDependentSingelton::Entry* NVDependentSingelton::find(std::type_index type) const {
    const auto found = std::ranges::find(subSingeltons_, type, &Entry::type);
    return found == subSingeltons_.end() ? nullptr : &*found;
}
ENGINE_REGISTER(NVDependentSingelton);

}  // namespace quillon
