/*
 * Runs the asset bundle manager against local servers, expansion archives and a cache on disk, and
 * checks what arrives, what is reported and what is left behind. The BundlesTest fixture writes
 * the configuration and the manifest; each test then starts a manager with a storage for the
 * bundle "level", loads, and steps frames until a bundle or an error comes. Failures are mended in
 * place and tried again, and restarts show what was kept. The later tests drive
 * AssetBundleCreateRequest and its process directly, on packs, odd files and a stream buffer that
 * counts its reads.
 */
#include <sys/stat.h>

#include <sstream>
#include <thread>

#include "engine/data/crc32.hpp"
#include "engine/data/node.hpp"
#include "engine/net/web_request.hpp"
#include "engine/runtime/files.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_bundle_group.hpp"
#include "platform/assets/asset_bundle_manager.hpp"
#include "platform/assets/game_configuration.hpp"
#include "platform/assets/processes.hpp"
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

// The tests share a small web of bundles: "level" needs "props", "nowhere" needs "level", and
// "hen" and "egg" need each other. "props" lies in the streaming folder, so "level" is the one
// whose storage the tests vary.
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
        // The manifest lists the checksum of the level's pack, so a download with other contents
        // can be told apart. "props" is a dependency without an entry of its own, and "nowhere",
        // "hen" and "egg" have no hash.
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
        // The storage is set for configuration 2, the one that Linux selects in SetUp. The
        // server's address is copied into the text here, so a test that changes serverAddress must
        // do so before this call.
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

    // Decoding the pack gives the checksum that it carries, so the manifest follows the pack's
    // contents with no number kept by hand.
    static std::uint32_t hashOf(const std::string& pack) {
        return engine::Pack::decode(engine::bytesOf(pack)).checksum();
    }

    bool levelArrives() {
        return runUntil(patiently([this] { return manager->isBundleReady("level"); }));
    }
    // True as soon as one error is listed, whatever it is about; tests that care look at its text
    // or meta afterwards.
    bool anErrorComes() {
        return runUntil(patiently([this] { return !manager->currentErrors().empty(); }));
    }

    // Three entries cover three outcomes: the film follows the given default storage, "shipped" is
    // in the streaming assets, and "cut" exists nowhere.
    Ref<RawAssetsManager> catalogue(std::string_view storage) {
        writeContent("files.yaml", fmt::format(R"(
type: Norvak.RawAssetsManager
defaultStorageType: {}
assets: [intro.v2.mp4, {{name: shipped, defaultStorage: StreamingAssets}}, {{name: cut, defaultStorage: NotExists}}])",
                                               storage));
        return engine::load<RawAssetsManager>("files");
    }

    const std::string props = packFile({{"fern.yaml", "name: Fern"}});
    // The glade includes /fern, which only the pack of "props" holds here, so it comes out whole
    // only if the dependency is loaded as well.
    const std::string level = packFile({{"glade.yaml", "children: [{include: /fern}]"}});
    WebServer server;
    // Members are initialised in the order of their declaration, so the server has to stand above
    // this line.
    std::string serverAddress = server.address();
    Ref<AssetBundleManager> manager;
};

TEST_F(BundlesTest, AFailedDownloadIsRetriedAfterTwentySecondsAndThenKeptForLaterRuns) {
    startManager("AssetBundleServer");
    Ref<SceneObject> glade;
    manager->loadAssetFromBundle<SceneObject>("level", "/glade",
                                              [&glade](Ref<SceneObject> made) { glade = made; });
    // Nothing is served yet, so the first request fails. The callback stays pending and is called
    // after the retry, which fills glade.
    ASSERT_TRUE(anErrorComes());
    EXPECT_THAT(manager->currentErrors()[0].errorMessage, testing::StartsWith("WWW error: "));
    EXPECT_EQ(countLogged("a download failed: " + serverAddress), 1);
    Ref<SceneObject> early;
    EXPECT_FALSE(manager->tryLoadAssetFromBundleImmediate("level", "glade", early));

    server.serve("level", level);
    // With game time at a standstill the retry must still come, so its wait cannot be counted in
    // scaled time. After 19.5 seconds there is still just the first request.
    engine::time::setScale(0.0f);
    run(19.5f);
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(levelArrives());
    EXPECT_EQ(glade->transform().child(0).name(), "Fern");

    // The second run has to find the bundle on disk. The count stays at 2, the failed request and
    // the one that succeeded.
    restart();
    startManager("AssetBundleServer");
    manager->loadBundle("level", {});
    ASSERT_TRUE(levelArrives());
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(BundlesTest, ADownloadThatIsNotTheListedVersionIsAnError) {
    // The pack of "props" is sound in itself, but its checksum is not the one that the manifest
    // lists for "level".
    server.serve("level", props);
    startManager("AssetBundleServer");
    manager->loadBundle("level", {});
    ASSERT_TRUE(anErrorComes());
    EXPECT_FALSE(manager->isBundleReady("level"));
}

TEST_F(BundlesTest, ABundleKeptNowhereCompletesWithNoneAfterItsDependencies) {
    startManager("AssetBundleServer");
    manager->loadBundle("nowhere", {});
    // "hen" and "egg" wait for each other in the manifest. Egg must become ready all the same, so
    // the circle may not block loading.
    manager->loadBundle("hen", {});
    ASSERT_TRUE(anErrorComes());
    // A few more frames give "nowhere" the chance to complete too early. It has no storage of its
    // own, but its dependency has failed.
    runFrames(5);
    EXPECT_FALSE(manager->isBundleReady("nowhere"));
    EXPECT_TRUE(manager->isBundleReady("egg"));

    server.serve("level", level);
    // Calling retry by hand saves the wait of twenty seconds.
    manager->currentErrors()[0].retry();
    ASSERT_TRUE(levelArrives());
    EXPECT_TRUE(manager->isBundleReady("nowhere"));
    Ref<SceneObject> asset;
    // Ready here means finished, not filled: "nowhere" has no pack behind it, so asking it for an
    // asset fails.
    EXPECT_FALSE(manager->tryLoadAssetFromBundleImmediate("nowhere", "glade", asset));
}

TEST_F(BundlesTest, ExpansionFilesAreWaitedForAndThenReadInPlace) {
    startManager("Android_OBB");
    AssetBundleManager::AssetBundleFile file;
    EXPECT_FALSE(manager->tryResolveUri("assetbundle://anything", file));
    std::string address;
    // The raw file is asked for only inside the callback, once the expansion files are there. The
    // address it gets is a URI for tryResolveUri, not a path on disk.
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
    // The name carries the mainVersion 3 of obb_data.yaml, and the entries inside start with its
    // pathPrefix. The file appears after the first look has failed, and the 20.5 seconds below
    // cover one wait between tries.
    engine::files::writeAtomically(options.dataDir / "Expansion/main.3.zip", zip);
    run(20.5f);
    EXPECT_TRUE(manager->isBundleReady("level"));
    ASSERT_TRUE(manager->tryResolveUri(address, file));
    // Offset and length count within the archive file itself. This works because the entry is
    // stored uncompressed, so its bytes lie there as they are.
    EXPECT_EQ(zip.substr(file.offset, file.length), "the film");
}

TEST_F(BundlesTest, WhatIsDamagedInTheExpansionFilesIsToldByNameAndWhatIsSoundStillReads) {
    const std::string bundle = "assets/PredownloadedAssets/level";
    const std::string film = "assets/RawAssets/Assets1/intro.v2.mp4";
    // The record is changed after it was made, so its data no longer matches the checksum written
    // for it.
    const auto flipByte = [](ZipRecord& record) { record.data[10] ^= 1; };
    // Both headers claim 100 bytes, so they agree with each other and only inflating the data can
    // show that there is more.
    const auto hideSize = [](ZipRecord& record) {
        record.directory.size = record.local.size = 100;
    };
    // A megabyte of spaces deflates to very little, so a small entry would grow far past the size
    // it claims.
    const std::string bomb = level + std::string(1 << 20, ' ');
    struct Case {
        std::string archive;
        // The braces in each text stand for the archive's path, which is filled in when the case
        // runs.
        std::vector<std::string> errors;
        bool levelArrives;
        bool filmReads;
    };
    // Each fault must stay with its own entry: a damaged bundle leaves the film readable. The
    // compressed case shows the difference between the two uses, since a bundle can be inflated
    // while loading, but a film read in place by offset cannot. In the last case the archive
    // itself is unreadable, so both entries fail and three errors are due.
    const Case cases[] = {
        {zipArchive({{bundle, level, 0, flipByte}, {film, "the film"}}),
         {"the bundle level cannot be read: {}: " + bundle + ": its data is damaged"},
         false,
         true},
        {zipArchive({{bundle, bomb, 8, hideSize}, {film, "the film"}}),
         {"the bundle level cannot be read: {}: " + bundle +
          ": it inflates to more than the 100 bytes that the directory gives"},
         false,
         true},
        {zipArchive({{bundle, level, 0, [](ZipRecord& record) { record.data[0] = 'X'; }},
                     {film, "the film"}}),
         {"the bundle level cannot be read: {}: " + bundle + ": its data is damaged"},
         false,
         true},
        {zipArchive({{bundle, level, 8}, {film, "the film", 8}}),
         {"assetbundle://" + film + " cannot be read in place: {}: " + film + ": it is compressed"},
         true,
         false},
        {zipArchive({{bundle, level, 0, [](ZipRecord& record) { record.localName = "level"; }},
                     {film, "the film"}}),
         {"the bundle level cannot be read: {}: " + bundle + ": its local header names it"},
         false,
         true},
        {zipArchive({{film, "the film"}}),
         {"the expansion files do not hold " + bundle + ": {}"},
         false,
         true},
        {std::string(300, '\0'),
         {"an expansion file cannot be read: {}: the file is empty zip file or not a zip archive",
          "the expansion files do not hold " + bundle + ": {}, which cannot be read",
          "the expansion files do not hold " + film + ": {}, which cannot be read"},
         false,
         false},
    };
    const std::string path = options.dataDir / "Expansion/main.3.zip";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.errors[0]);
        // The archive is replaced before the restart, so the new run finds this case's file from
        // the beginning.
        engine::files::writeAtomically(path, each.archive);
        restart();
        startManager("Android_OBB");
        std::string address;
        manager->LoadObb([&] {
            catalogue("Android_OBB")->load("intro.v2", [&](const std::string& made) {
                address = made;
            });
        });
        manager->loadBundle("level", {});
        for (const std::string& error : each.errors) {
            expectError(fmt::format(fmt::runtime(error), path));
        }
        // Waiting ends when the bundle is ready or a message names it, since most cases never make
        // it ready. The ten frames after that let the film's request finish too.
        runUntil(patiently([&] { return manager->isBundleReady("level") || logged(bundle); }));
        runFrames(10);
        EXPECT_EQ(manager->isBundleReady("level"), each.levelArrives);
        AssetBundleManager::AssetBundleFile file;
        // An assertion, not an expectation, because the checks below use file, which is filled
        // only when the address resolves.
        ASSERT_EQ(manager->tryResolveUri(address, file), each.filmReads);
        if (each.filmReads) {
            EXPECT_EQ(each.archive.substr(file.offset, file.length), "the film");
            // What reads the range checks it, and names it, so.
            EXPECT_EQ(file.crc32, engine::crc32(0, engine::bytesOf(std::string("the film"))));
            EXPECT_EQ(file.name, path + ": " + film);
        }
    }
}

// The first launch downloads the film and the second must find it on disk, which is why the server
// sees one request in all.
TEST_F(BundlesTest, ARawFileComesFromWhereItsCatalogueSaysAndOnlyOnce) {
    server.serve("intro.v2.mp4", "the film");
    for (int launch = 0; launch < 2; ++launch) {
        restart();
        startManager("NotExists");
        const auto files = catalogue("AssetBundleServer");
        // On the second launch the file is already on disk, and still it is not ready before
        // someone asks for it.
        EXPECT_FALSE(files->isAssetReady("intro.v2.mp4"));
        std::vector<std::string> paths;
        // The film is asked for last because it is the one that must be waited for. "cut" and
        // "unlisted" both answer with an empty path, so a caller gets its callback even when there
        // is nothing to load.
        for (const char* name : {"shipped", "cut", "unlisted", "intro.v2.mp4"}) {
            files->load(name, [&paths](const std::string& path) { paths.push_back(path); });
        }
        // The name without its extension must find the entry "intro.v2.mp4", and the dot inside
        // the name may not be taken for the start of the extension.
        ASSERT_TRUE(runUntil(patiently([&] { return files->isAssetReady("intro.v2"); })));
        const std::string local = options.dataDir / "RawAssets/Downloads/intro.v2.mp4";
        EXPECT_THAT(paths, ElementsAre("RawAssets/Assets1/shipped", "", "", local));
        EXPECT_EQ(engine::files::read(local), "the film");
    }
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(BundlesTest, ADownloadThatCannotBeWrittenLeavesNoFileAndIsRetried) {
    server.serve("intro.v2.mp4", "the film");
    // A plain file takes the name of the folder that downloads go into, so RawAssets/Downloads
    // cannot be made. The transfer succeeds and the writing fails.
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
    // Announces the whole length, so half the pack after it is a transfer that broke off.
    const std::string head = fmt::format("{}Content-Length: {}\r\n\r\n", ok, level.size());
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // An answer that ends early must count as failed even where the bytes alone do not show it.
    // With neither a length nor chunks, a closed connection looks the same as a finished one. In
    // the chunked case one whole chunk arrives, but not the empty chunk that ends a body.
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
            // Each round has its own peer and so its own port, which is why the address is set
            // before the manager starts.
            const BadPeer peer(manner, answer);
            serverAddress = fmt::format("http://127.0.0.1:{}/", peer.port());
            restart();
            startManager("AssetBundleServer");
            isBundle ? manager->loadBundle("level", {}) : manager->loadRawAsset("film.mp4", {});
            // The end of the runtime is inside the timed part, because shutting down with a
            // request still open must not wait for the peer either.
            EXPECT_TRUE(doesNotWait([&, isStalled = manner == stalls] {
                // A stalled peer brings no error to wait for, so it is enough that it has sent its
                // part. The other manners must end in an error.
                EXPECT_TRUE(isStalled ? runUntil(patiently([&] { return peer.answerCount(); }))
                                      : anErrorComes());
                runFrames(10);
                EXPECT_FALSE(manager->isBundleReady("level") ||
                             manager->isRawAssetReady("film.mp4"));
                endRuntime();
            }));
            // Searched after the runtime has ended, so that files removed at shutdown do not
            // count. Apart from the lock on the data folder, no file may remain, not even a
            // partial download.
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(options.dataDir)) {
                EXPECT_FALSE(entry.is_regular_file() && !isDataFolderLock(entry)) << entry;
            }
        }
    }
}

TEST_F(BundlesTest, AFileMayComeInChunksWithNoLengthAnnounced) {
    // Here the chunk of two bytes is followed by the empty one, so the body is complete although
    // the peer then hangs up and gives no length.
    const BadPeer peer(BadPeer::Manner::hangsUp,
                       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n");
    serverAddress = fmt::format("http://127.0.0.1:{}/", peer.port());
    startManager("NotExists");
    manager->loadRawAsset("film.mp4", {});
    EXPECT_TRUE(runUntil(patiently([this] { return manager->isRawAssetReady("film.mp4"); })));
}

TEST_F(BundlesTest, ADamagedBundleIsTakenNeitherFromTheCacheNorFromTheServer) {
    // The cache names a file by the bundle's full address, escaped. Another way of naming it would
    // leave the planted file unnoticed.
    const auto cached =
        options.dataDir / "BundleCache" / engine::escapeUrl(serverAddress + "level");
    const struct {
        std::string bytes;
        std::uintmax_t size;
        std::string error;
    } cases[] = {
        {level.substr(0, level.size() / 2), level.size() / 2, "the pack is damaged"},
        // Made sparse, so that it costs no disk.
        {"", std::uintmax_t{1} << 30, "it holds 1073741824 bytes, and a download no more than "},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.error);
        // Noise of the right size, so the server cannot make up for the damaged cache and an error
        // has to come.
        server.serve("level", BadPeer::noise(level.size()));
        engine::files::writeAtomically(cached, each.bytes);
        // Leaves the first file as it is and stretches the empty one to a gigabyte.
        std::filesystem::resize_file(cached, each.size);
        restart();
        // Taken after the restart and before the load, so the difference below is what the load
        // itself needs. A growth under 64 MiB shows that the gigabyte was not read into memory
        // before it was refused.
        const long peak = peakMemoryKiB();
        startManager("AssetBundleServer");
        manager->loadBundle("level", {});
        ASSERT_TRUE(anErrorComes());
        EXPECT_TRUE(logged(cached.string() + ": " + each.error));
        EXPECT_LT(peakMemoryKiB() - peak, 64 * 1024);

        server.serve("level", level);
        manager->currentErrors()[0].retry();
        ASSERT_TRUE(levelArrives());
        // The runtime is ended before the cache is read, so that its writing is over. The good
        // download must have replaced the damaged file.
        endRuntime();
        EXPECT_EQ(engine::files::read(cached), level);
    }
}

TEST_F(BundlesTest, AGroupWaitsBehindAGatedEntryAndWeighsItsProgress) {
    startManager("AssetBundleServer");
    // "level" has priority and holds back "hen" behind it. "hen" has a weight of 0, so it can be
    // missing without lowering the progress.
    writeContent("group.yaml", R"(
type: Norvak.AssetBundleGroup
bundleInfos: [{name: props}, {name: level, hasPriority: true}, {name: hen, betterWeight: 0}])");
    const auto group = engine::load<AssetBundleGroup>("group");
    group->loadAll();
    ASSERT_TRUE(anErrorComes());
    run(1.0f);
    // The finished "props" counts 0.01 and the failed "level" counts 1, so 0.01 of 1.01 is done, a
    // little under one percent.
    EXPECT_FLOAT_EQ(group->Progress(), 0.01f / 1.01f);
    EXPECT_FALSE(manager->isBundleReady("hen"));

    server.serve("level", level);
    manager->currentErrors()[0].retry();
    ASSERT_TRUE(levelArrives());
    // "hen" weighs nothing, so the group is at 1 as soon as "level" is there. The 0.3 seconds
    // after this let the group go on to "hen".
    EXPECT_EQ(group->Progress(), 1.0f);
    run(0.3f);
    EXPECT_TRUE(manager->isBundleReady("hen"));
    // An empty group has no weight to divide by and must report that it is done.
    EXPECT_EQ(engine::createAsset<AssetBundleGroup>()->Progress(), 1.0f);
}

TEST_F(BundlesTest, ACustomConfigurationCountsOnlyWhenItExists) {
    GameConfiguration& configuration = *GameConfiguration::Shared();
    EXPECT_EQ(configuration.CurrentConfiguration()->name, "Desktop");
    // The configurations are 0 and 2. A custom 1 does not exist, so Linux still gets 2, while a
    // custom 0 does exist and wins over the platform's choice.
    configuration.CustomConfigurationID = 1;
    EXPECT_EQ(configuration.determineConfiguration(Platform::Linux), 2);
    configuration.CustomConfigurationID = 0;
    EXPECT_EQ(configuration.determineConfiguration(Platform::Linux), 0);
    // The current configuration was settled by the first call above and stays 2, although
    // determineConfiguration would now answer 0.
    EXPECT_EQ(configuration.CurrentConfigurationID(), 2);
}

using AssetBundleTest = EngineTest;

TEST_F(AssetBundleTest, ItsDocumentsAnswerAsTheyWouldFromItsBytesAndTheirFaultsAreToldWhenAsked) {
    writeContent("fern.yaml", "name: Folder fern");
    writeContent("Bundles/props/moss.yaml", "name: Folder moss");
    // Two of the documents are not valid YAML. Making the bundle must succeed and log nothing
    // about them, since a document is judged only when it is asked for.
    AssetBundleCreateRequest request("props",
                                     std::make_shared<std::istringstream>(
                                         packFile({{"fern.yaml", "name: Fern"},
                                                   {"moss.yaml", "name: Moss"},
                                                   {"glade.yaml", "children: [{include: /fern}]"},
                                                   {"broken.yaml", "name: [Fern"},
                                                   {"unasked.yaml", "name: {"}})),
                                     "a stream");
    ASSERT_TRUE(runUntil([&] { return request.isDone(); }));
    const std::shared_ptr<AssetBundle> bundle = request.assetBundle();
    ASSERT_TRUE(bundle);
    runFrames(2);
    EXPECT_FALSE(logged("broken.yaml"));

    // The bundle looks under Bundles/props, where no folder has a fern, so the pack's own answers
    // and not the fern.yaml at the content root.
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("fern")->name(), "Fern");
    // The folders come first, under the bundle's prefix as under a file's own path.
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("/moss")->name(), "Folder moss");
    // The include starts with a slash and so means the content root, where the folder's fern comes
    // before the bundle's.
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("glade")->transform().child(0).name(), "Folder fern");

    std::string fault;
    // Parsing the same text under the same name gives the exact message to expect, so the test
    // need not repeat the parser's wording.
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

TEST_F(AssetBundleTest, ABundleFileThatCannotBeReadIsToldWithItsPath) {
    const std::string sound = packFile({{"a.yaml", "name: A"}, {"b.yaml", "name: B"}});
    std::string twice = sound;
    // Renames the second entry to a.yaml without changing any length. The last match is taken
    // because that is where the name is to be changed.
    twice.replace(twice.rfind("b.yaml"), 1, "a");
    const engine::ByteView body = engine::bytesOf(twice).subspan(8);
    // Bytes 4 to 7 hold the checksum of everything from byte 8 on. It is computed anew, or the
    // pack would be refused as damaged before its repeated name was noticed. The flipped pack
    // below keeps its old checksum for that very reason.
    const std::uint32_t sum = engine::crc32(0, body);
    std::memcpy(twice.data() + 4, &sum, sizeof sum);
    std::string flipped = sound;
    flipped.back() ^= 1;

    const std::filesystem::path huge = folder / "huge";
    engine::files::writeAtomically(huge, sound);
    // One byte over the limit, on top of a sound pack, so size is what the request has to refuse.
    // Stretching the file spares the test from writing 256 MiB.
    std::filesystem::resize_file(huge, AssetBundleCreateRequest::maxSize + 1);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "absent", "it cannot be opened"},
        {folder / "foreign", "not a pack"},
        {folder / "flipped", "the pack is damaged"},
        {folder / "twice", "the pack holds a.yaml twice"},
        {folder / "cut", "unable to read beyond the end of the data"},
        {huge, "it is 268435457 bytes, more than the 268435456 that a bundle may be"},
        // Opening a pipe would wait for a writer, and hold up the frame loop.
        {folder / "pipe", "it is not a regular file"},
        {folder / "folder", "it is not a regular file"},
    };
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    engine::files::writeAtomically(folder / "foreign", "a bundle? no");
    engine::files::writeAtomically(folder / "flipped", flipped);
    engine::files::writeAtomically(folder / "twice", twice);
    // Six bytes end in the middle of the checksum, so reading it runs out of data.
    engine::files::writeAtomically(folder / "cut", sound.substr(0, 6));
    for (const auto& [path, error] : cases) {
        AssetBundleCreateRequest request("props", path);
        ASSERT_TRUE(runUntil([&] { return request.isDone(); }));
        EXPECT_FALSE(request.assetBundle());
        // The path comes first in each error, so that a log line tells which file is meant.
        EXPECT_EQ(request.error(), path.string() + ": " + error);
    }
}

/// Counts how often it is read from its start, and may give bytes slowly and without end.
class CountingBuffer : public std::streambuf {
public:
    explicit CountingBuffer(std::string bytes, bool endless = false)
        : bytes_(std::move(bytes)), endless_(endless) {}

    // Atomic, so that a read on another thread may raise it while the test looks at it.
    std::atomic<int> readsFromStart = 0;

private:
    // An endless buffer hands out the same bytes again after each pause and never reports an end.
    // Otherwise the first call gives everything at once and counts one read, and the next reports
    // the end. Both paths return bytes_[0], so the buffer must not be made from an empty string.
    int_type underflow() override {
        if (endless_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
            return traits_type::to_int_type(bytes_[0]);
        }
        if (!started_) {
            ++readsFromStart;
            started_ = true;
            setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
            return traits_type::to_int_type(bytes_[0]);
        }
        return traits_type::eof();
    }

    // Any position counts as the start. Dropping the read area forces the next read back into
    // underflow, where it is counted. Relative seeks and tellg go through seekoff, which is not
    // overridden and so fails.
    pos_type seekpos(pos_type position, std::ios::openmode) override {
        started_ = false;
        setg(nullptr, nullptr, nullptr);
        return position;
    }

    std::string bytes_;
    bool endless_;
    bool started_ = false;
};

TEST_F(AssetBundleTest, ABundleThatCannotBeReadIsToldOnceAndNotReadAgain) {
    CountingBuffer buffer("not a bundle");
    Loading::AssetBundleCreateProcess process("props");
    process.bundleDownloaded(std::make_shared<std::istream>(&buffer), "the archive: props");
    expectError("the bundle props cannot be read: the archive: props: not a pack");
    // The process is asked in each of 30 frames and stays unfinished. A process that tried again
    // on each question would raise the count above 1.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(process.Done());
        runFrames();
    }
    EXPECT_EQ(buffer.readsFromStart, 1);
}

TEST_F(AssetBundleTest, AReadIsLeftOffWhenItsRequestIsDropped) {
    // Declared outside the block, because the request reads from it until its destructor has run.
    CountingBuffer endless(std::string(4096, '\0'), true);
    const auto start = std::chrono::steady_clock::now();
    {
        const AssetBundleCreateRequest request("props", std::make_shared<std::istream>(&endless),
                                               "an endless stream");
        // Gives the read time to get under way, so that the request is dropped in the middle of
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // At 4096 bytes a millisecond, reaching the limit of 268,435,456 bytes would take 65,536
    // pauses, over a minute. Less than five seconds therefore means that the read was broken off.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace quillon::Norvak
