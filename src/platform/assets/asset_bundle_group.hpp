#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVActionManager;

namespace Norvak {

class RawAssetsManager;
class RawAssetsManagerGroup;

/// Bundles and raw files to fetch in the background, in order, before they are needed.
class AssetBundleGroup : public engine::Asset {
public:
    static constexpr float URGENT_PRIORITY = 100.0f;
    static constexpr float MIN_REQUEST_DELAY = 0.06f;  ///< Seconds between two starts.

    enum class Type { AssetBundle, Raw, RawGroup };

    class BundleInfo {
    public:
        std::string name;
        Ref<RawAssetsManager> rawAssetManager;
        Ref<RawAssetsManagerGroup> rawGroup;
        Type type = Type::AssetBundle;
        bool hasPriority = false;  ///< Nothing else starts while it loads.
        bool done = false;
        float weight = 1.0f;

        float progress() const;
        std::string lastError() const;
        /// Its share of the group's progress. What ships with the game hardly counts.
        float betterWeight() const;
        void load(AssetBundleGroup& group, float priority);
        void setUrgent();
        std::string ToString() const;

        static void describe(engine::TypeBuilder<BundleInfo>& type);

    private:
        /// None for a bundle, and for a group with no catalogue in this configuration.
        Ref<RawAssetsManager> catalogue() const;

        bool setUrgent_ = false;
        float betterWeight_ = -1.0f;
    };

    float maxUpdatePeriod = 3.0f;  ///< Seconds of real time for which `Progress` may be stale.
    int maxParallelDownload = 10;
    std::vector<BundleInfo> bundleInfos;

    /// Only the first call counts.
    void loadAll();
    /// From 0 to 1.
    float Progress();

    static void describe(engine::TypeBuilder<AssetBundleGroup>& type);

private:
    void whenLoaded() override;

    void tryLoad();
    void tryLoadWithDelay();
    void bundleLoaded(BundleInfo& entry);
    void updateUrgent();
    void updateProgress();

    int loadingCount_ = 0;
    float progress_ = 0.0f;
    double lastUpdateTime_ = 0.0;
    std::size_t currentIndex_ = 0;
    bool waitingForVIP_ = false;
    std::shared_ptr<NVActionManager> actionManager_;  ///< None until loading has started.
};

}  // namespace Norvak

}  // namespace quillon
