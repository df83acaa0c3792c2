#pragma once

#include <map>
#include <set>

#include "foundation/core.hpp"
#include "game/catalogue/map_listener.hpp"
#include "platform/assets/raw_assets_manager.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

/// Loads each level's sound banks as it opens, and fetches the packages that they come in.
class KXAkPackageManager : public engine::Asset, public MapListener {
public:
    static constexpr const char* PACKAGE_FOLDER = "AKPackages";

    struct Bank {
        std::string bank;
        std::string packageName;  ///< A raw asset. Empty when the package is loaded anyway.

        bool hasPackage() const { return !packageName.empty(); }
        const std::string& ToString() const { return bank; }
        /// Asks for the package once in a run, and does not wait for it.
        void load(KXAkPackageManager& manager, Norvak::RawAssetsManager& rawAssets) const;
        void unload() const;

        static void describe(engine::TypeBuilder<Bank>& type);
    };

    struct Range {
        LevelPath startInclusive;
        LevelPath endExclusive;

        static void describe(engine::TypeBuilder<Range>& type);
    };

    struct BankWithRange : Bank {
        std::vector<Range> requiredRanges;

        static void describe(engine::TypeBuilder<BankWithRange>& type);
    };

    /// Indices into `banks`, in loading order.
    using PackageList = std::vector<int>;

    struct BankAssetsForPlatform {
        Platform platform = runningPlatform;
        Ref<Norvak::RawAssetsManager> assetManager;
    };

    Ref<Norvak::RawAssetsManagerGroup> rawAssetGroup;
    std::vector<BankWithRange> banks;
    std::vector<Bank> banksWithoutRange;  ///< Loaded only by `loadBank`.
    /// The first level of each span, ascending, and the banks of that span. Both are worked out
    /// from the banks' ranges when they are not authored.
    std::vector<LevelPath> indexes;
    std::vector<PackageList> values;

    /// With none, no banks are loaded and every level is ready.
    Ref<Norvak::RawAssetsManager> rawAssetManager() const;
    std::vector<const BankWithRange*> findBanks(const LevelPath& path) const;

    void openingMap(const LevelPath& path, const std::optional<LevelPath>& oldPath) override;
    void closingMap(const std::optional<LevelPath>& path,
                    const std::optional<LevelPath>& nextPath) override;
    bool isAssetsReadyForMap(const LevelPath& path) override;

    /// An unknown name is ignored.
    void loadBank(const std::string& name);
    void unloadBank(const std::string& name);

    static int addMode() { return 0; }
    /// Lets packages be found in a further folder, through a link where the platform has those.
    void addBasePath(const std::string& directory, const std::string& fileName,
                     const std::string& fullFilePath);

    static void describe(engine::TypeBuilder<KXAkPackageManager>& type);

private:
    void whenLoaded() override;
    void deriveSpans();
    const Bank* findBank(const std::string& name) const;

    std::set<std::string> loadedPackages_;
    std::set<std::string> addedPaths_;
    std::string linkFolder_;
    std::map<std::string, Bank> banksFast_;
};

}  // namespace quillon
