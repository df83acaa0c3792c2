/*
 * Checks that documents read ahead on another thread give the same trees and the same errors as a
 * direct parse on the main thread. The fixture writes files that name one another, some of them
 * faulty, and the tests prefetch one, wait until the prefetcher is idle, and then take the results
 * or ask the asset library for the document. A prefetched document is handed over once and must
 * give way when its file has changed since. The last test ends the prefetcher while it still has
 * work.
 */
#include "engine/data/document_prefetcher.hpp"
#include "engine/data/asset_library.hpp"
#include "support/engine_test.hpp"

#include <fstream>
#include <functional>

namespace engine {
namespace {

// Walks both trees in step and compares kind, place, key and text. The kinds and sizes are
// asserted, since going on after a mismatch would read the wrong sort of content or run past the
// shorter list.
void expectSameTree(const Node& prefetched, const Node& parsed) {
    ASSERT_EQ(prefetched.isScalar(), parsed.isScalar()) << parsed.where();
    ASSERT_EQ(prefetched.isList(), parsed.isList()) << parsed.where();
    ASSERT_EQ(prefetched.isMap(), parsed.isMap()) << parsed.where();
    EXPECT_EQ(prefetched.where(), parsed.where());
    EXPECT_EQ(prefetched.key(), parsed.key());
    if (parsed.isScalar()) {
        EXPECT_EQ(prefetched.text(), parsed.text());
        return;
    }
    const auto& mine = parsed.isList() ? prefetched.items() : prefetched.entries();
    const auto& theirs = parsed.isList() ? parsed.items() : parsed.entries();
    ASSERT_EQ(mine.size(), theirs.size()) << parsed.where();
    for (std::size_t each = 0; each < theirs.size(); ++each) {
        expectSameTree(mine[each], theirs[each]);
    }
}

class DocumentPrefetcherTest : public EngineTest {
protected:
    DocumentPrefetcherTest() {
        // Names of other documents stand here in an include, inside a "set", with a "#" part and
        // as plain list items. Two texts begin with a slash but name no file, and the prefetcher
        // has to get past them.
        writeContent("Rooms/hall.yaml", R"(
            base: &base {colour: '#806040', kinds: [oak, ash]}
            include: /Rooms/porch
            children:
              - {include: /Rooms/cellar, set: {Lamp: {palette: '/Colours/warm#dim'}}}
              - <<: *base
                note: /not/a/file
                text: "/ a sentence"
              - /Rooms/broken
              - /Rooms/split
              - /Rooms/vast)");
        // Porch names hall again, so following the names runs in a circle and must still end.
        writeContent("Rooms/porch.yaml", "{name: porch, next: [/Rooms/hall, /Rooms/attic]}");
        writeContent("Rooms/cellar.yaml", "name: cellar\n");
        writeContent("Rooms/attic.yaml", "{name: attic, up: /Rooms/roof}");
        writeContent("Rooms/roof.yaml", "[tiles, moss]");
        writeContent("Colours/warm.yaml", "{type: Palette, main: '#FF0000'}");
        writeContent("Rooms/broken.yaml", "name: broken\nchildren: [unclosed\n");
        writeContent("Rooms/split.yaml", "name: split\n...\nchildren: [/Rooms/attic]\n");
        // The first line has 11 bytes, so the file comes to 1048576 + 11 = 1048587, the number
        // that the error message is expected to give.
        writeContent("Rooms/vast.yaml", "name: vast\n" + std::string(Node::longestText, '#'));
    }

    std::string contentOf(const std::string& file) const {
        std::ifstream stream(folder / "content" / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    DocumentPrefetcher& prefetcher() { return shared<AssetLibrary>().prefetcher; }
};

TEST_F(DocumentPrefetcherTest, WhatItNamesIsParsedOnceEachAndAsTheMainThreadWould) {
    prefetchDocuments("/Rooms/hall");
    // The same document written without its slash and with a part after "#"; it must not be parsed
    // for a second time.
    prefetchDocuments("Rooms/hall#anything");
    prefetcher().waitUntilIdle();
    for (const std::string file : {"Rooms/hall.yaml", "Rooms/porch.yaml", "Rooms/cellar.yaml",
                                   "Rooms/attic.yaml", "Rooms/roof.yaml", "Colours/warm.yaml"}) {
        SCOPED_TRACE(file);
        const std::optional<Node> prefetched = prefetcher().take(file);
        ASSERT_TRUE(prefetched);
        // The file name is passed to the parse as well, because the comparison includes the place
        // that each node reports.
        expectSameTree(*prefetched, Node::parse(contentOf(file), file));
        EXPECT_FALSE(prefetcher().take(file)) << "handed over twice";
    }
    EXPECT_FALSE(prefetcher().take("not/a/file.yaml"));
    // This one is not named by any document, so there is nothing to take.
    EXPECT_FALSE(prefetcher().take("Rooms/nowhere.yaml"));
}

TEST_F(DocumentPrefetcherTest, ABrokenFileIsReportedOnlyWhenAskedForAndAsWithout) {
    for (const std::string where : {"Rooms/broken.yaml:3: ", "Rooms/split.yaml:2: ",
                                    "Rooms/vast.yaml: it is 1048587 bytes, more than the 1048576 "
                                    "that a content file may be"}) {
        // The file name is what comes before the first colon of the expected message.
        const std::string file = where.substr(0, where.find(':'));
        SCOPED_TRACE(file);
        // A fresh start for each file, so that nothing read or reported for the one before is left
        // over.
        restart();
        std::string direct;
        try {
            // The direct parse supplies the full text that both later askings must throw.
            Node::parse(contentOf(file), file);
        } catch (const DataError& error) {
            direct = error.what();
        }
        ASSERT_TRUE(direct.starts_with(where)) << direct;

        prefetchDocuments("/Rooms/hall");
        prefetcher().waitUntilIdle();
        // These frames would give a report made by mistake the time to appear in the log.
        runFrames(2);
        EXPECT_FALSE(logged(file)) << "reported though nobody asked";
        // Each asking throws as it did before, the second one from the main thread's own parse.
        for (int asking = 0; asking < 2; ++asking) {
            try {
                shared<AssetLibrary>().document(file);
                ADD_FAILURE() << "no error";
            } catch (const DataError& error) {
                EXPECT_EQ(error.what(), direct);
            }
        }
        EXPECT_FALSE(logged(file));
    }
}

TEST_F(DocumentPrefetcherTest, AFileChangedAfterItWasReadIsParsedAfresh) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // In turn: new content of another length, new content of the same length straight after the
    // read, and a file that now comes first although the prefetched one is untouched.
    const std::vector<Change> changes{
        {"rewritten behind its back",
         [this] { std::ofstream(folder / "content/Rooms/cellar.yaml") << "name: renamed\n"; }},
        {"rewritten at once to the same length",
         [this] { writeContent("Rooms/cellar.yaml", "name: dellar\n"); }},
        {"hidden by a file in an earlier folder",
         [this] {
             std::filesystem::create_directories(folder / "first/Rooms");
             std::ofstream(folder / "first/Rooms/cellar.yaml") << "name: first\n";
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // The folders are set before the restart that takes them up, and the earlier one is
        // removed so that the previous case does not hide the file of this one.
        options.contentDirs = {folder / "first", folder / "content"};
        std::filesystem::remove_all(folder / "first");
        writeContent("Rooms/cellar.yaml", "name: cellar\n");
        restart();
        prefetchDocuments("/Rooms/cellar");
        prefetcher().waitUntilIdle();
        // The prefetcher is idle by now, so the change surely comes after its read.
        change.make();
        const Node* cellar = shared<AssetLibrary>().document("Rooms/cellar.yaml");
        ASSERT_TRUE(cellar);
        // Seen from the content folder, this is the file that wins: the one in the earlier folder
        // if the change made it, or else the original.
        const std::string file = std::filesystem::exists(folder / "first/Rooms/cellar.yaml")
                                     ? "../first/Rooms/cellar.yaml"
                                     : "Rooms/cellar.yaml";
        expectSameTree(*cellar, Node::parse(contentOf(file), "Rooms/cellar.yaml"));
    }
}

TEST_F(DocumentPrefetcherTest, EndingWithWorkQueuedNeitherWaitsForItNorFaults) {
    constexpr int chain = 300;
    // Each file names the next, so one request leads to 300 reads in a row, and the 200 items make
    // each parse take a while. The last one names a file that does not exist.
    for (int link = 0; link < chain; ++link) {
        writeContent(fmt::format("Chain/{}.yaml", link),
                     fmt::format("{{next: /Chain/{}, items: [{}]}}", link + 1,
                                 fmt::join(std::vector<int>(200, link), ", ")));
    }
    for (int round = 0; round < 3; ++round) {
        // The restart comes while the chain of the round before may still be under way.
        restart();
        prefetchDocuments("/Chain/0");
        shared<AssetLibrary>().document("Chain/0.yaml");
    }
    {
        // Destroyed right after the request, so it ends with the chain barely begun.
        DocumentPrefetcher alone;
        alone.prefetch("/Chain/0");
    }
    SUCCEED();
}

}  // namespace
}  // namespace engine
