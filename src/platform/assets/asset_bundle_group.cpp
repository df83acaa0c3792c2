/*
 * Starts a list of bundles and raw files in order, with a limited number in flight, and reports
 * their weighted progress. `loadAll` sets up a timer driven by an update notifier; `tryLoad`
 * starts the entry at `currentIndex_` and schedules the next try, and `bundleLoaded` frees the
 * slot and schedules again. Entries leave the fetching to the bundle manager or a raw catalogue
 * and call back into the group, possibly before `load` has returned.
 */
#include "platform/assets/asset_bundle_group.hpp"

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/scene/notifiers.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/raw_assets_manager.hpp"

namespace quillon::Norvak {

namespace {

using BundleInfo = AssetBundleGroup::BundleInfo;

constexpr float weightOfShippedEntries = 0.01f;
constexpr float finishedProgress = 0.999999f;

}  // namespace

void BundleInfo::describe(engine::TypeBuilder<BundleInfo>& type) {
    type.field("name", &BundleInfo::name)
        .field("rawAssetManager", &BundleInfo::rawAssetManager)
        .field("rawGroup", &BundleInfo::rawGroup)
        .field("type", &BundleInfo::type)
        .field("hasPriority", &BundleInfo::hasPriority)
        .field("weight", &BundleInfo::weight)
        .field("betterWeight", &BundleInfo::betterWeight_);
}

Ref<RawAssetsManager> BundleInfo::catalogue() const {
    if (type == Type::RawGroup) {
        return rawGroup->Current();
    }
    return type == Type::Raw ? rawAssetManager : nullptr;
}

// An entry without a catalogue counts as complete, in line with `load`, which reports it loaded at
// once; at 0 it would hold the group below 1 for good.
float BundleInfo::progress() const {
    if (type == Type::AssetBundle) {
        return AssetBundleManager::Shared()->progressForBundle(name);
    }
    return catalogue() ? catalogue()->progressForAsset(name) : 1.0f;
}

std::string BundleInfo::lastError() const {
    if (type == Type::AssetBundle) {
        return AssetBundleManager::Shared()->lastErrorForBundle(name);
    }
    return catalogue() ? catalogue()->lastErrorForAsset(name) : std::string();
}

// A configured `betterWeight_` of 0 or more wins even for a shipped entry; the default of -1 means
// none is set. Otherwise a shipped entry of weight 2 counts as 2 * 0.01 = 0.02.
float BundleInfo::betterWeight() const {
    if (betterWeight_ >= 0.0f) {
        return betterWeight_;
    }
    const bool shipped = type == Type::AssetBundle
                             ? AssetBundleManager::Shared()->isPredownloaded(name)
                             : catalogue() && catalogue()->isPreDownloaded(name);
    return shipped ? weight * weightOfShippedEntries : weight;
}

void BundleInfo::load(AssetBundleGroup& group, float priority) {
    // `setUrgent` can mark an entry before it is started, when the manager has no operation to
    // reprioritise; the flag carries the urgency over to here.
    priority = setUrgent_ ? URGENT_PRIORITY : priority;
    // The callback keeps the entry's address, so `bundleInfos` must not be resized or reordered
    // while a load is pending.
    const auto loaded = group.bind([this, &group] { group.bundleLoaded(*this); });
    if (type == Type::AssetBundle) {
        AssetBundleManager::Shared()->loadBundle(name, loaded, priority);
    } else if (catalogue()) {
        catalogue()->load(name, loaded, {}, priority);
    } else {
        group.bundleLoaded(*this);
    }
}

void BundleInfo::setUrgent() {
    if (std::exchange(setUrgent_, true)) {
        return;
    }
    if (type == Type::AssetBundle) {
        AssetBundleManager::Shared()->setPriorityForBundle(name, URGENT_PRIORITY);
    } else if (catalogue()) {
        catalogue()->setPriority(name, URGENT_PRIORITY);
    }
}

std::string BundleInfo::ToString() const {
    return engine::enumName(type) + " : " + name;
}

void AssetBundleGroup::describe(engine::TypeBuilder<AssetBundleGroup>& type) {
    type.field("maxUpdatePeriod", &AssetBundleGroup::maxUpdatePeriod)
        .field("maxParallelDownload", &AssetBundleGroup::maxParallelDownload)
        .field("bundleInfos", &AssetBundleGroup::bundleInfos);
}
ENGINE_REGISTER(AssetBundleGroup);

void AssetBundleGroup::whenLoaded() {
    lastUpdateTime_ = engine::time::real();
}

void AssetBundleGroup::loadAll() {
    if (actionManager_) {
        return;
    }
    actionManager_ = std::make_shared<NVActionManager>();
    engine::createObject("bundle group")->addComponent<UpdateNotifier>()->onUpdate =
        bind([this] { actionManager_->Update(engine::time::unscaledDelta()); });
    tryLoad();
}

void AssetBundleGroup::tryLoad() {
    // No new timer is needed when the slots are full or a priority entry is loading, since
    // `bundleLoaded` schedules the next try. An empty list also stops here, before the division by
    // its size.
    if (waitingForVIP_ || loadingCount_ >= maxParallelDownload ||
        currentIndex_ >= bundleInfos.size()) {
        return;
    }
    // Falls along the list: four entries get 1, 0.75, 0.5 and 0.25.
    const float shareLeft = static_cast<float>(bundleInfos.size() - currentIndex_) /
                            static_cast<float>(bundleInfos.size());
    BundleInfo& entry = bundleInfos[currentIndex_++];
    // Count and flag are set before `load`, which may call `bundleLoaded` synchronously; set
    // afterwards, `waitingForVIP_` would stay true and stop the queue.
    ++loadingCount_;
    waitingForVIP_ = entry.hasPriority;
    entry.load(*this, entry.hasPriority ? URGENT_PRIORITY : shareLeft);
    tryLoadWithDelay();
    updateUrgent();
}

void AssetBundleGroup::tryLoadWithDelay() {
    // Dropping the pending try keeps at most one waiting, so a burst of finished entries does not
    // start several at once.
    actionManager_->stopAllActions();
    actionManager_->doTimedAction(MIN_REQUEST_DELAY, {}, bind(&AssetBundleGroup::tryLoad));
}

void AssetBundleGroup::bundleLoaded(BundleInfo& entry) {
    entry.done = true;
    updateProgress();
    --loadingCount_;
    // Entries already in flight when the priority entry started must not lift its block.
    if (entry.hasPriority) {
        waitingForVIP_ = false;
    }
    tryLoadWithDelay();
}

void AssetBundleGroup::updateUrgent() {
    const auto earliest = std::ranges::find(bundleInfos, false, &BundleInfo::done);
    if (earliest != bundleInfos.end()) {
        earliest->setUrgent();
    }
}

void AssetBundleGroup::updateProgress() {
    lastUpdateTime_ = engine::time::real();
    if (progress_ >= finishedProgress) {
        return;
    }
    float loaded = 0.0f;
    float total = 0.0f;
    for (const BundleInfo& entry : bundleInfos) {
        loaded += entry.progress() * entry.betterWeight();
        total += entry.betterWeight();
    }
    progress_ = total == 0.0f ? 1.0f : loaded / total;
}

// Between updates the cached value is returned. An empty list skips the wait, and its total weight
// of 0 yields 1.
float AssetBundleGroup::Progress() {
    if (bundleInfos.empty() || engine::time::real() > lastUpdateTime_ + maxUpdatePeriod) {
        updateProgress();
    }
    return progress_;
}

}  // namespace quillon::Norvak
