#include <sstream>

#include "engine/data/node.hpp"
#include "engine/net/web_request.hpp"
#include "engine/runtime/files.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/game_configuration.hpp"
#include "platform/assets/raw_assets_manager.hpp"
#include "support/bad_peer.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"
#include "support/sound_files.hpp"
#include "support/zip_builder.hpp"

namespace quillon::Norvak {
namespace {

using engine::SceneObject;
using testing::ElementsAre;

class BundlesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeContent("Norvak/GameConfiguration.yaml", R"(
type: Norvak.GameConfiguration
configurations: {0: {name: Phone}, 2: {name: Desktop}}
autoSelectPairs: [{platform: Android, configurationId: 0}, {platform: Linux, configurationId: 2}])");
        writeContent("obb_data.yaml",
                     "{type: Norvak.OBBData, mainVersion: 3, pathPrefix: assets/}");
        writeContent("Streaming/PredownloadedAssets/props", props);
        writeContent("Streaming/PredownloadedAssets/Linux",
                     packFile({{"AssetBundleManifest.yaml", fmt::format(R"(
type: Norvak.AssetBundleManifest
bundles:
  level: {{hash: {}, dependencies: [props]}}
  nowhere: {{dependencies: [level]}}
  hen: {{dependencies: [egg]}}
  egg: {{dependencies: [hen]}})",
                                                                        hashOf(level))}}));
    }

    /// With the level's bundle kept in that place.
    void startManager(std::string_view storage) {
        manager = spawn<AssetBundleManager>(fmt::format(R"(
components:
  - Norvak.AssetBundleManager:
      defaultServer: http://127.0.0.1:1/
      servers: [{{platform: Linux, serverAdress: "{}"}}]
      downloadMethods:
        bundles:
          - name: props
          - {{name: level, platformSpesificStorages: [{{configuration: 2, type: {}}}]}})",
                                                        serverAddress, storage));
    }

    static std::uint32_t hashOf(const std::string& pack) {
        return engine::Pack::decode(engine::bytesOf(pack)).checksum();
    }

    bool levelArrives() {
        return runUntil(patiently([this] { return manager->isBundleReady("level"); }));
    }
    bool anErrorComes() {
        return runUntil(patiently([this] { return !manager->currentErrors().empty(); }));
    }

    Ref<RawAssetsManager> catalogue(std::string_view storage) {
        writeContent("files.yaml", fmt::format(R"(
type: Norvak.RawAssetsManager
defaultStorageType: {}
assets: [intro.v2.mp4, {{name: shipped, defaultStorage: StreamingAssets}}, {{name: cut, defaultStorage: NotExists}}])",
                                               storage));
        return engine::load<RawAssetsManager>("files");
    }

    const std::string props = packFile({{"fern.yaml", "name: Fern"}});
    const std::string level = packFile({{"glade.yaml", "children: [{include: /fern}]"}});
    WebServer server;
    std::string serverAddress = server.address();
    Ref<AssetBundleManager> manager;
};

TEST_F(BundlesTest, AFailedDownloadIsRetriedAfterTwentySecondsAndThenKeptForLaterRuns) {
    startManager("AssetBundleServer");
    Ref<SceneObject> glade;
    manager->loadAssetFromBundle<SceneObject>("level", "/glade",
                                              [&glade](Ref<SceneObject> made) { glade = made; });
    ASSERT_TRUE(anErrorComes());
    EXPECT_THAT(manager->currentErrors()[0].errorMessage, testing::StartsWith("WWW error: "));
    Ref<SceneObject> early;
    EXPECT_FALSE(manager->tryLoadAssetFromBundleImmediate("level", "glade", early));

    server.serve("level", level);
    engine::time::setScale(0.0f);
    run(19.5f);
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(levelArrives());
    EXPECT_EQ(glade->transform().child(0).name(), "Fern");

    restart();
    startManager("AssetBundleServer");
    manager->loadBundle("level", {});
    ASSERT_TRUE(levelArrives());
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(BundlesTest, ADownloadThatIsNotTheListedVersionIsAnError) {
    server.serve("level", props);
    startManager("AssetBundleServer");
    manager->loadBundle("level", {});
    ASSERT_TRUE(anErrorComes());
    EXPECT_FALSE(manager->isBundleReady("level"));
}

TEST_F(BundlesTest, ABundleKeptNowhereCompletesWithNoneAfterItsDependencies) {
    startManager("AssetBundleServer");
    manager->loadBundle("nowhere", {});
    manager->loadBundle("hen", {});
    ASSERT_TRUE(anErrorComes());
    runFrames(5);
    EXPECT_FALSE(manager->isBundleReady("nowhere"));
    EXPECT_TRUE(manager->isBundleReady("egg"));

    server.serve("level", level);
    manager->currentErrors()[0].retry();
    ASSERT_TRUE(levelArrives());
    EXPECT_TRUE(manager->isBundleReady("nowhere"));
    Ref<SceneObject> asset;
    EXPECT_FALSE(manager->tryLoadAssetFromBundleImmediate("nowhere", "glade", asset));
}

TEST_F(BundlesTest, ExpansionFilesAreWaitedForAndThenReadInPlace) {
    startManager("Android_OBB");
    AssetBundleManager::AssetBundleFile file;
    EXPECT_FALSE(manager->tryResolveUri("assetbundle://anything", file));
    std::string address;
    manager->LoadObb([&] {
        catalogue("Android_OBB")->load("intro.v2", [&](const std::string& path) {
            address = path;
        });
    });
    manager->loadBundle("level", {});
    ASSERT_TRUE(anErrorComes());
    EXPECT_EQ(manager->currentErrors()[0].meta, "obb");

    const std::string zip = zipFile({{"assets/PredownloadedAssets/level", level},
                                     {"assets/RawAssets/Assets1/intro.v2.mp4", "the film"}});
    engine::files::writeAtomically(options.dataDir / "Expansion/main.3.zip", zip);
    run(20.5f);
    EXPECT_TRUE(manager->isBundleReady("level"));
    ASSERT_TRUE(manager->tryResolveUri(address, file));
    EXPECT_EQ(zip.substr(file.offset, file.length), "the film");
}

TEST_F(BundlesTest, ARawFileComesFromWhereItsCatalogueSaysAndOnlyOnce) {
    server.serve("intro.v2.mp4", "the film");
    for (int launch = 0; launch < 2; ++launch) {
        restart();
        startManager("NotExists");
        const auto files = catalogue("AssetBundleServer");
        EXPECT_FALSE(files->isAssetReady("intro.v2.mp4"));
        std::vector<std::string> paths;
        for (const char* name : {"shipped", "cut", "unlisted", "intro.v2.mp4"}) {
            files->load(name, [&paths](const std::string& path) { paths.push_back(path); });
        }
        ASSERT_TRUE(runUntil(patiently([&] { return files->isAssetReady("intro.v2"); })));
        const std::string local = options.dataDir / "RawAssets/Downloads/intro.v2.mp4";
        EXPECT_THAT(paths, ElementsAre("RawAssets/Assets1/shipped", "", "", local));
        EXPECT_EQ(engine::files::read(local), "the film");
    }
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(BundlesTest, ADownloadThatCannotBeWrittenLeavesNoFileAndIsRetried) {
    server.serve("intro.v2.mp4", "the film");
    engine::files::writeAtomically(options.dataDir / "RawAssets", "in the way");
    startManager("NotExists");
    manager->loadRawAsset("intro.v2.mp4", {});
    ASSERT_TRUE(anErrorComes());
    EXPECT_FALSE(manager->isRawAssetReady("intro.v2.mp4"));
}

TEST_F(BundlesTest, ABadServerHoldsNothingUpAndLeavesNoFileBehind) {
    using enum BadPeer::Manner;
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string half = level.substr(0, level.size() / 2);
    const std::string head = fmt::format("{}Content-Length: {}\r\n\r\n", ok, level.size());
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    for (const auto& [manner, answer] : std::vector<std::pair<BadPeer::Manner, std::string>>{
             {down, ""},
             {stalls, ""},
             {stalls, head + half},
             {hangsUp, ""},
             {hangsUp, ok + "Content-Le"},
             {hangsUp, head + half},
             {hangsUp, ok + "\r\n" + half},
             {hangsUp, chunked + "2\r\nQP\r\n"},
             {hangsUp, chunked + BadPeer::noise(500)},
             {hangsUp, BadPeer::noise(500)}}) {
        SCOPED_TRACE(testing::PrintToString(answer.substr(0, 80)));
        for (const bool isBundle : {true, false}) {
            const BadPeer peer(manner, answer);
            serverAddress = fmt::format("http://127.0.0.1:{}/", peer.port());
            restart();
            startManager("AssetBundleServer");
            isBundle ? manager->loadBundle("level", {}) : manager->loadRawAsset("film.mp4", {});
            EXPECT_TRUE(doesNotWait([&, isStalled = manner == stalls] {
                EXPECT_TRUE(isStalled ? runUntil(patiently([&] { return peer.answerCount(); }))
                                      : anErrorComes());
                runFrames(10);
                EXPECT_FALSE(manager->isBundleReady("level") ||
                             manager->isRawAssetReady("film.mp4"));
                endRuntime();
            }));
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(options.dataDir)) {
                EXPECT_FALSE(entry.is_regular_file()) << entry;
            }
        }
    }
}

TEST_F(BundlesTest, AFileMayComeInChunksWithNoLengthAnnounced) {
    const BadPeer peer(BadPeer::Manner::hangsUp,
                       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n");
    serverAddress = fmt::format("http://127.0.0.1:{}/", peer.port());
    startManager("NotExists");
    manager->loadRawAsset("film.mp4", {});
    EXPECT_TRUE(runUntil(patiently([this] { return manager->isRawAssetReady("film.mp4"); })));
}

TEST_F(BundlesTest, ADamagedBundleIsTakenNeitherFromTheCacheNorFromTheServer) {
    server.serve("level", BadPeer::noise(level.size()));
    const auto cached =
        options.dataDir / "BundleCache" / engine::escapeUrl(serverAddress + "level");
    engine::files::writeAtomically(cached, level.substr(0, level.size() / 2));
    startManager("AssetBundleServer");
    manager->loadBundle("level", {});
    ASSERT_TRUE(anErrorComes());

    server.serve("level", level);
    manager->currentErrors()[0].retry();
    ASSERT_TRUE(levelArrives());
    endRuntime();
    EXPECT_EQ(engine::files::read(cached), level);
}

TEST_F(BundlesTest, AGroupWaitsBehindAGatedEntryAndWeighsItsProgress) {
    startManager("AssetBundleServer");
    writeContent("group.yaml", R"(
type: Norvak.AssetBundleGroup
bundleInfos: [{name: props}, {name: level, hasPriority: true}, {name: hen, betterWeight: 0}])");
    const auto group = engine::load<AssetBundleGroup>("group");
    group->loadAll();
    ASSERT_TRUE(anErrorComes());
    run(1.0f);
    EXPECT_FLOAT_EQ(group->Progress(), 0.01f / 1.01f);
    EXPECT_FALSE(manager->isBundleReady("hen"));

    server.serve("level", level);
    manager->currentErrors()[0].retry();
    ASSERT_TRUE(levelArrives());
    EXPECT_EQ(group->Progress(), 1.0f);
    run(0.3f);
    EXPECT_TRUE(manager->isBundleReady("hen"));
    EXPECT_EQ(engine::createAsset<AssetBundleGroup>()->Progress(), 1.0f);
}

TEST_F(BundlesTest, ACustomConfigurationCountsOnlyWhenItExists) {
    GameConfiguration& configuration = *GameConfiguration::Shared();
    EXPECT_EQ(configuration.CurrentConfiguration()->name, "Desktop");
    configuration.CustomConfigurationID = 1;
    EXPECT_EQ(configuration.determineConfiguration(Platform::Linux), 2);
    configuration.CustomConfigurationID = 0;
    EXPECT_EQ(configuration.determineConfiguration(Platform::Linux), 0);
    EXPECT_EQ(configuration.CurrentConfigurationID(), 2);
}

using AssetBundleTest = EngineTest;

TEST_F(AssetBundleTest, ItsDocumentsAnswerAsTheyWouldFromItsBytesAndTheirFaultsAreToldWhenAsked) {
    writeContent("fern.yaml", "name: Folder fern");
    writeContent("Bundles/props/moss.yaml", "name: Folder moss");
    AssetBundleCreateRequest request("props", std::make_shared<std::istringstream>(packFile(
                                                  {{"fern.yaml", "name: Fern"},
                                                   {"moss.yaml", "name: Moss"},
                                                   {"glade.yaml", "children: [{include: /fern}]"},
                                                   {"broken.yaml", "name: [Fern"},
                                                   {"unasked.yaml", "name: {"}})));
    ASSERT_TRUE(runUntil([&] { return request.isDone(); }));
    const std::shared_ptr<AssetBundle> bundle = request.assetBundle();
    ASSERT_TRUE(bundle);
    runFrames(2);
    EXPECT_FALSE(logged("broken.yaml"));

    EXPECT_EQ(bundle->LoadAsset<SceneObject>("fern")->name(), "Fern");
    // The folders come first, under the bundle's prefix as under a file's own path.
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("/moss")->name(), "Folder moss");
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("glade")->transform().child(0).name(), "Folder fern");

    std::string fault;
    try {
        engine::Node::parse("name: [Fern", "Bundles/props/broken.yaml");
    } catch (const engine::DataError& error) {
        fault = error.what();
    }
    ASSERT_THAT(fault, testing::StartsWith("Bundles/props/broken.yaml:"));
    expectError(fault);
    EXPECT_FALSE(bundle->LoadAsset<SceneObject>("broken"));
    EXPECT_TRUE(logged(fault));
}

}  // namespace
}  // namespace quillon::Norvak
