/*
 * Opens one level from its asset bundle, delivered in different ways: as it ships, from a web
 * server and from a zip in the data folder. The tests that change the delivery write their content
 * files first, because the shared check launches the game. That check waits for the bundle, then
 * for the level, and then walks a little way in it.
 */
#include "engine/runtime/files.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "playthroughs/playthrough.hpp"
#include "support/loopback.hpp"
#include "support/zip_builder.hpp"

namespace quillon::playthroughs {
namespace {

using Norvak::AssetBundleManager;

constexpr const char* bundleName = "windy_fen";

/// Level 2-2, from the bundle that the content build made.
class BundledLevel : public Playthrough {
protected:
    static std::string builtBundle() {
        return engine::files::read(AssetBundleManager::predownloadedAssetPath(bundleName)).value();
    }

    void keepBundleIn(std::string_view storage) {
        // Doubled braces come out of fmt as single ones, so "Android_OBB" gives `bundles: [{name:
        // windy_fen, defaultStorageType: Android_OBB}]`.
        writeContent("Shared/downloadMethods.yaml",
                     fmt::format("type: Norvak.AssetBundleDownloadMethods\n"
                                 "bundles: [{{name: {}, defaultStorageType: {}}}]",
                                 bundleName, storage));
    }

    void expectTheLevelToOpen() {
        // A decoy: its name does not start with "W2 L2", so the name check below fails if the
        // loose file wins over the bundle.
        writeContent("Quillon/Levels/w2_l2.yaml", "name: the loose file, which must not be read");
        options.level = "0.1.1";
        launch();
        waitUntil("the bundle", patiently([] {
                      return AssetBundleManager::Shared()->isBundleReady(bundleName);
                  }));
        waitUntil("the level", [this] { return inLevel(); });
        EXPECT_THAT(level().name(), ::testing::StartsWith("W2 L2"));
        walkTo(3);
    }
};

TEST_F(BundledLevel, ComesWithTheGame) {
    expectTheLevelToOpen();
}

TEST_F(BundledLevel, IsMadeReadyForTheMapInANormalGame) {
    launch();
    passTitle();
    waitUntil("the level's files", [] {
        // The same level as "0.1.1", with each part counted from zero. It is never entered here;
        // its files must become ready while the game is merely past the title.
        return KXLevelContext::Shared()->areResourcesReadyForLevel({0, 1, 1}, true);
    });
}

TEST_F(BundledLevel, IsFetchedFromAServerOnceAndThenKept) {
    WebServer server;
    server.serve(bundleName, builtBundle());
    keepBundleIn("AssetBundleServer");
    writeContent("Shared/Services.yaml", fmt::format(R"(
components:
  - Norvak.AssetBundleManager: {{downloadMethods: /Shared/downloadMethods, defaultServer: "{}"}}
  - KXAkBank: {{packages: [Common.pack], banks: [Common]}})",
                                                     server.address()));
    expectTheLevelToOpen();
    // The second launch has to open the level from what the first one kept; another download would
    // raise the request count to 2.
    expectTheLevelToOpen();
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(BundledLevel, IsReadFromAnExpansionFile) {
    // The zip entry is named by the manager's own relative path, so the test holds no second copy
    // of that layout.
    const std::string entry = AssetBundleManager::predownloadedAssetRelativePath(bundleName);
    engine::files::writeAtomically(options.dataDir / "Expansion/main.1.zip",
                                   zipFile({{entry, builtBundle()}}));
    keepBundleIn("Android_OBB");
    expectTheLevelToOpen();
}

}  // namespace
}  // namespace quillon::playthroughs
