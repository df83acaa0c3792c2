/*
 * Builds zip archives in memory, harms some of them in one exact place, and checks how ZipFile and
 * ZipFileGroup read or refuse them. The bytes go to a file through archive(), which is then opened
 * and its entries read as streams. Faults of the archive as a whole must show when it is opened;
 * those of one entry must show only when that entry is opened or read, with its neighbours still
 * readable. Errors are compared by text, which starts with the archive's path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"
#include "platform/assets/zip_file.hpp"
#include "support/engine_test.hpp"
#include "support/zip_builder.hpp"

namespace quillon::Norvak {
namespace {

using testing_support::restOf;

class ZipTest : public EngineTest {
protected:
    // Each call takes the next number as its file name, so archives made in one test don't
    // overwrite each other.
    std::string archive(const std::string& bytes) {
        const std::filesystem::path file = folder / std::to_string(++count);
        engine::files::writeAtomically(file, bytes);
        return file;
    }

    /// Whatever became of the reads before.
    static std::istream& at(std::istream& stream, std::streamoff position,
                            std::ios::seekdir origin = std::ios::beg) {
        stream.clear();
        return stream.seekg(position, origin);
    }

    int count = 0;
};

TEST_F(ZipTest, EntriesAreReadInPlaceWhateverTheCommentAndMethod) {
    std::string longText;
    for (int number = 0; number < 30'000; ++number) {
        longText += std::to_string(number * 7919);
    }
    // A comment may hold anything, even what looks like an end record.
    const std::string endRecordInComment = "PK\x05\x06" + std::string(18, '\0') + "end";
    // The false record is 22 bytes, as long as a real one, and gives its own comment no length,
    // yet three bytes follow it. Methods 0 and 8 are stored and deflated.
    for (const std::uint16_t method : {0, 8}) {
        for (const std::string& comment : {std::string(300, 'P'), endRecordInComment}) {
            const ZipFile zip(archive(zipFile({{"a", "first"}, {"b", longText}}, method, comment)));
            const auto stream = zip.AllEntries().at("b").OpenStream();
            EXPECT_TRUE(restOf(*stream) == longText);
            EXPECT_TRUE(restOf(at(*stream, 0)) == longText);
        }
    }
    // The filter leaves "a" out of the entries altogether. A method other than 0 and 8 doesn't
    // stop the archive from opening; it is refused when the entry is opened.
    const ZipFile odd(archive(zipFile({{"a", ""}, {"b", ""}}, 12)),
                      [](const auto& name) { return name == "b"; });
    ASSERT_EQ(odd.AllEntries().size(), 1U);
    EXPECT_THROW(odd.AllEntries().at("b").OpenStream(), ZipError);
}

TEST_F(ZipTest, NothingCanBeReadOutsideAnEntrysWindow) {
    const ZipFile zip(archive(zipFile({{"a", "secret"}, {"b", "public"}, {"c", "secret"}})));
    const auto stream = zip.AllEntries().at("b").OpenStream();
    EXPECT_EQ(restOf(at(*stream, -2, std::ios::end)), "ic");
    // "public" has six bytes, 0 to 5. The positions lie before it, at its end and past it, and a
    // read that strayed would return bytes of a neighbour or of a header.
    for (const int position : {-20, 6, 20}) {
        EXPECT_EQ(restOf(at(*stream, position)), "") << position;
    }
}

TEST_F(ZipTest, AnArchiveThatHoldsANameOfAnEarlierOneIsRefusedWhole) {
    const std::string main = archive(zipFile({{"a", "main"}, {"b", "main"}}));
    // "0" comes before the clashing "b", so a group that added entries one at a time would already
    // hold it when it throws.
    const std::string patch = archive(zipFile({{"0", "patch"}, {"b", "patch"}}));
    ZipFileGroup group;
    EXPECT_TRUE(group.AddZipFile(main));
    EXPECT_FALSE(group.AddZipFile(main));
    EXPECT_THAT(
        [&] { group.AddZipFile(patch); },
        testing::ThrowsMessage<ZipError>(patch + ": holds b, which " + main + " holds too"));
    EXPECT_EQ(group.TryGetEntry("b")->zipFile->FilePath(), main);
    EXPECT_FALSE(group.TryGetEntry("0"));
}

TEST_F(ZipTest, AnArchiveThatCannotBeReadWholeIsRefusedByName) {
    const std::string sound = zipFile({{"a", "text"}, {"b", "more text"}});
    // Overwrites bytes at a place counted from the end of the archive, whose last 22 are the end
    // record. At 14 its two entry counts start, at 10 the directory's size, and 22 + 47 is the
    // start of the last directory entry, which has 46 fixed bytes and a name of one.
    const auto changed = [&sound](std::size_t fromEnd, const std::string& bytes) {
        return std::string(sound).replace(sound.size() - fromEnd, bytes.size(), bytes);
    };
    std::vector<ZipEntry> many;
    // The end record counts entries in 16 bits, so 65,535 is the most it can tell. The archives
    // below lie two and one above that, and the last one exactly on it.
    for (int index = 0; index < 65'537; ++index) {
        many.push_back({std::to_string(index), ""});
    }
    // Names of 64 KiB, kept by the thousand, would take gigabytes.
    std::vector<ZipEntry> longNames;
    for (int index = 0; index < 258; ++index) {
        // Each directory entry takes 46 bytes and its name: 258 * 65,046 plus 664 digits is
        // 16,782,532, just over the 16,777,216 allowed.
        longNames.push_back({std::to_string(index) + std::string(65'000, 'n'), ""});
    }
    // The first size written is three bytes long, as the zero ends the literal. The fourth byte is
    // 0 already, which makes 16,777,200: within the limit, but far more than the file holds. The
    // size of 64 cuts into the second entry: the two end at 47 and 94, and 94 - 64 = 30.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(sound.size(), '\0'), "the file is empty zip file or not a zip archive"},
        {"hello, world", "the file is empty zip file or not a zip archive"},
        {sound.substr(0, sound.size() / 2), "the file is not a zip file or a corrupted one"},
        {sound.substr(0, sound.size() - 10), "the file is not a zip file or a corrupted one"},
        {changed(14, std::string(8, '\0')), "empty zip file"},
        {changed(10, "\xF0\xFF\xFF\x00"), "bad offset and dir size values in eocd"},
        {changed(10, "\xF0\xFF\xFF\xFF"),
         "its directory is 4294967280 bytes, more than the 16777216 that this reader reads"},
        {zipArchive(longNames),
         "its directory is 16782532 bytes, more than the 16777216 that this reader reads"},
        {zipArchive({{std::string(1000, 'n'), ""}, {std::string(1000, 'n'), ""}}),
         "the zip file holds " + std::string(256, 'n') + "... (1000 bytes) twice"},
        {changed(22 + 47, "X"), "not a zip file or corrupted central dictionary entry"},
        {changed(14, "\x01"), "its end record counts 1 entries, where its directory holds 2"},
        {changed(10, std::string("\x40\0", 2)),
         "b: its directory entry ends 30 bytes past the 64 that the end record gives"},
        {zipArchive({{"a", "text"}}, {.zip64EndRecord = true}),
         "it is a zip64 archive, which this reader does not support"},
        {zipArchive({many.begin(), many.end() - 1}),
         "it holds 65536 entries, more than the 65535 that an archive may hold without zip64"},
        {zipArchive(many),
         "it holds 65537 entries, more than the 65535 that an archive may hold without zip64"},
    };
    for (const auto& [bytes, error] : cases) {
        const std::string path = archive(bytes);
        // Braces, because ZipFile(path); would declare a variable named path instead of opening
        // the archive.
        EXPECT_THAT([&] { ZipFile{path}; },
                    testing::ThrowsMessage<ZipError>(testing::StartsWith(path + ": " + error)));
    }
    many.pop_back();
    many.pop_back();
    EXPECT_EQ(ZipFile(archive(zipArchive(many))).AllEntries().size(), 65'535U);
}

TEST_F(ZipTest, AnEntryWhoseSizesFollowItsDataIsCheckedByThem) {
    const std::string content = "Fern, moss and a lantern";
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, engine::bytesOf(content).data(), content.size()));
    const auto size = static_cast<std::uint32_t>(content.size());
    // The local header leaves its sum and sizes at 0, and `descriptor` follows the data.
    const auto described = [](std::uint32_t directorySize, std::string descriptor) {
        // Copies what it captures, because the change runs later, in zipArchive(), when these
        // parameters are gone.
        return [=](ZipRecord& record) {
            record.local = {.flags = 8, .method = record.directory.method};
            record.directory.flags = 8;
            record.directory.packedSize = record.directory.size = directorySize;
            record.data = record.data.substr(0, directorySize) + descriptor;
        };
    };
    const auto fields = [](std::vector<std::uint32_t> values) {
        std::string bytes(values.size() * 4, '\0');
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    };
    constexpr std::uint32_t signature = 0x08074b50;
    // An empty fault marks a sound entry: a descriptor is valid with its signature or without.
    const std::pair<std::function<void(ZipRecord&)>, std::string> cases[] = {
        {described(size, fields({signature, crc, size, size})), ""},
        {described(size, fields({crc, size, size})), ""},
        {described(size, fields({signature, crc + 1, size, size})), "its data descriptor"},
        {described(size, ""), "its data descriptor"},
        // A directory that gives the first half alone, with its sum: the descriptor tells.
        {[&](ZipRecord& record) {
             const std::string half = content.substr(0, 12);
             // The file still holds all 24 bytes and their true descriptor, but the directory ends
             // the entry after 12. The sum set below fits those 12 and can't give the fault away;
             // what does is that text stands where the descriptor should.
             described(12, half.substr(12) + content.substr(12) +
                               fields({signature, crc, size, size}))(record);
             record.directory.crc =
                 static_cast<std::uint32_t>(crc32(0, engine::bytesOf(half).data(), half.size()));
         },
         "its data descriptor"},
    };
    for (const auto& [change, fault] : cases) {
        SCOPED_TRACE(fault);
        const std::string path = archive(zipArchive({{"a", "alpha"}, {"b", content, 0, change}}));
        const ZipFile zip(path);
        EXPECT_EQ(restOf(*zip.AllEntries().at("a").OpenStream()), "alpha");
        if (fault.empty()) {
            EXPECT_EQ(restOf(*zip.AllEntries().at("b").OpenStream()), content);
        } else {
            EXPECT_THAT(
                [&] { zip.AllEntries().at("b").OpenStream(); },
                testing::ThrowsMessage<ZipError>(testing::StartsWith(path + ": b: " + fault)));
        }
    }
}

TEST_F(ZipTest, WhatIsNoFileIsRefusedAtOnce) {
    const std::filesystem::path pipe = folder / "pipe.zip";
    // Opening a pipe to read blocks until someone opens it to write, so a reader that took it for
    // a plain file would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.zip");
    for (const std::filesystem::path& path : {pipe, folder / "folder.zip"}) {
        // Runs on its own thread so that a hang can be timed. The future waits for that thread
        // when it is destroyed, so a stuck reader has to be released before the loop can go on.
        auto opening = std::async(std::launch::async, [&path] { ZipFile{path}; });
        if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            // Let the reader that waits for a writer go.
            close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << path << " held up its reader";
        }
        EXPECT_THAT([&] { opening.get(); },
                    testing::ThrowsMessage<ZipError>(path.string() + ": it is not a regular file"));
    }
}

/// An archive in which one entry, between two sound ones, is damaged so.
struct DamagedEntry {
    const char* damage;
    std::uint16_t method;
    std::function<void(ZipRecord&)> change;
    const char* error;
    // 26 + 2000 = 2026 bytes; the 2025 and 2027 in the expected errors are one below and one
    // above.
    std::string content = "Fern, moss and a lantern: " + std::string(2000, 'x');
};

TEST_F(ZipTest, ADamagedEntryIsRefusedByNameAndTheEntriesBesideItStillRead) {
    // Changes the directory and the local header alike, so that they still agree and the reader
    // gets past comparing them to the check that the case is about.
    const auto bothHeaders = [](auto change) {
        return [change](ZipRecord& record) {
            change(record.directory);
            change(record.local);
        };
    };
    // A megabyte of zeros deflates to about a thousandth of that, so a small entry can claim 1000
    // bytes and yield 1,048,576.
    const std::string zeros(1 << 20, '\0');
    // In the invalid block, 0x06 sets both bits of the first block's type, a value that deflate
    // reserves.
    const DamagedEntry cases[] = {
        {"a wrong sum", 0, bothHeaders([](auto& fields) { ++fields.crc; }),
         "its data is damaged: its CRC-32 is"},
        {"a wrong sum", 8, bothHeaders([](auto& fields) { ++fields.crc; }),
         "its data is damaged: its CRC-32 is"},
        {"a flipped byte in stored data", 0, [](ZipRecord& record) { record.data[1500] ^= 1; },
         "its data is damaged: its CRC-32 is"},
        {"an invalid block in compressed data", 8,
         [](ZipRecord& record) { record.data[0] |= 0x06; },
         "its compressed data is damaged (invalid block type)"},
        {"a size too small", 8, bothHeaders([](auto& fields) { fields.size -= 1; }),
         "it inflates to more than the 2025 bytes that the directory gives"},
        {"a size too large", 8, bothHeaders([](auto& fields) { fields.size += 1; }),
         "it inflates to 2026 bytes, where the directory gives 2027"},
        {"a stored size too large", 0, bothHeaders([](auto& fields) { fields.size += 1; }),
         "it is stored, yet the directory gives it 2026 bytes and 2027 unpacked"},
        {"a compressed size too large", 8,
         [](ZipRecord& record) {
             record.data += "tail";
             record.directory.packedSize = record.local.packedSize = record.data.size();
         },
         "its deflated data ends after"},
        {"a local header of another size", 8, [](ZipRecord& record) { record.local.size = 7; },
         "its local header gives other sizes than the directory"},
        {"a local header of another sum", 0, [](ZipRecord& record) { record.local.crc = 7; },
         "its local header gives another CRC-32 than the directory"},
        {"a local header of another method", 0, [](ZipRecord& record) { record.local.method = 8; },
         "its local header gives the method 8 where the directory gives 0"},
        {"a local header of another name", 8, [](ZipRecord& record) { record.localName = "hurd"; },
         "its local header names it \"hurd\""},
        {"a local header with a longer name", 0,
         [](ZipRecord& record) { record.localName = "hurt\n"; },
         "its local header names it \"hurt\n\""},
        {"cut deflated data", 8,
         [](ZipRecord& record) {
             // Both headers give the shortened size, so it is the inflater that runs out of input,
             // not the headers that disagree.
             record.data.resize(record.data.size() / 2);
             record.directory.packedSize = record.local.packedSize = record.data.size();
         },
         "it is cut short: its"},
        {"the encryption flag", 0, bothHeaders([](auto& fields) { fields.flags |= 1; }),
         "it is encrypted, which this reader does not support"},
        {"zip64 sizes", 0, bothHeaders([](auto& fields) { fields.size = 0xFFFFFFFF; }),
         "its sizes are kept as zip64, which this reader does not support"},
        {"a bomb that says so", 8,
         bothHeaders([](auto& fields) { fields.size = ZipFile::maxInflatedSize + 1; }),
         "it would inflate to 268435457 bytes, more than the 268435456 that an entry may"},
        {"a bomb that hides it", 8, bothHeaders([](auto& fields) { fields.size = 1000; }),
         "it inflates to more than the 1000 bytes that the directory gives", zeros},
    };
    for (const DamagedEntry& each : cases) {
        SCOPED_TRACE(each.damage);
        const std::string path =
            archive(zipArchive({{"after", "after", each.method},
                                {"before", "before", each.method},
                                {"hurt", each.content, each.method, each.change}}));
        const ZipFile zip(path);
        EXPECT_EQ(restOf(*zip.AllEntries().at("before").OpenStream()), "before");
        EXPECT_EQ(restOf(*zip.AllEntries().at("after").OpenStream()), "after");
        // Reads to the end as well as opening, since a wrong sum may show only once the data has
        // been read.
        EXPECT_THAT(
            [&] { restOf(*zip.AllEntries().at("hurt").OpenStream()); },
            testing::ThrowsMessage<ZipError>(testing::StartsWith(path + ": hurt: " + each.error)));
    }
    // A name may hold a 0, which would end the error's text. The zip fuzzer found this one.
    const std::string path =
        archive(zipArchive({{std::string("h\0rt", 4), "x", 0, cases[0].change}}));
    EXPECT_THAT([&] { restOf(*ZipFile(path).AllEntries().begin()->second.OpenStream()); },
                testing::ThrowsMessage<ZipError>(testing::StartsWith(
                    path + ": " + engine::log::carried(std::string("h\0rt", 4)) +
                    ": its data is damaged")));
}

TEST_F(ZipTest, EntriesWhoseBytesOverlapAreRefusedByNameAndTheOthersStillRead) {
    // Stored, "a" at 0, "b" at 36, "c" at 71 and the directory at 107, 47 bytes for each entry.
    const std::vector<ZipEntry> sound{{"a", "alpha"}, {"b", "beta"}, {"c", "gamma"}};
    // Overwrites four bytes at a place counted from the start. The directory entry of "b" begins
    // at 107 + 47 = 154 and its offset field at 196: a 0 there sends it to the header of "a", and
    // 40 into the middle of its own.
    const auto changed = [&sound](std::size_t at, std::uint32_t value) {
        std::string bytes = zipArchive(sound);
        std::memcpy(bytes.data() + at, &value, sizeof value);
        return bytes;
    };
    // Gives one entry another size in both headers and leaves its bytes alone, so the layout
    // stays. For "a", whose data starts at 31, a size of 40 reaches to 71, over "b" but just short
    // of "c"; 80 reaches to 111, past the directory's start at 107.
    const auto sizes = [&sound](std::size_t index, std::uint32_t size) {
        std::vector<ZipEntry> entries = sound;
        entries[index].damage = [size](ZipRecord& record) {
            for (auto* fields : {&record.directory, &record.local}) {
                fields->packedSize = fields->size = size;
            }
        };
        return zipArchive(entries);
    };
    constexpr std::size_t directory = 107;
    constexpr std::size_t localOffset = 42;
    // "c"'s local header and data, moved to where the end record was, in or before its comment.
    const auto pastDirectory = [&sound](bool inComment) {
        std::string bytes = zipArchive(sound);
        const std::string moved = bytes.substr(71, 36);
        // The archive is 107 + 3 * 47 + 22 = 270 bytes long, so the copy goes to 248, before the
        // end record, or to 270, after it.
        const std::uint32_t movedTo = bytes.size() - 22 + (inComment ? 22 : 0);
        std::memcpy(bytes.data() + directory + 2 * 47 + localOffset, &movedTo, sizeof movedTo);
        if (inComment) {
            // The last two bytes are the comment's length; for 36, setting the low one is enough.
            bytes[bytes.size() - 2] = static_cast<char>(moved.size());
            return bytes + moved;
        }
        return bytes.insert(bytes.size() - 22, moved);
    };
    // Each archive with the entries that must be refused and why; an entry not named must still
    // read. At least one has to be named, as the trace takes the first.
    const std::pair<std::string, std::map<std::string, std::string>> cases[] = {
        {changed(directory + 47 + localOffset, 0), {{"b", "its local header names it \"a\""}}},
        {changed(directory + 47 + localOffset, 40),
         {{"b", "not a zip file or corrupted zip file"}}},
        {sizes(0, 40),
         {{"a", "its data overlaps that of b"}, {"b", "its data overlaps that of a"}}},
        {sizes(0, 80),
         {{"a", "its data runs into the archive's directory"},
          {"b", "its data overlaps that of a"},
          {"c", "its data overlaps that of a"}}},
        {sizes(2, 10), {{"c", "its data runs into the archive's directory"}}},
        {pastDirectory(false), {{"c", "its local header lies past the archive's directory"}}},
        {pastDirectory(true), {{"c", "its local header lies past the archive's directory"}}},
    };
    for (const auto& [bytes, refused] : cases) {
        SCOPED_TRACE(refused.begin()->second);
        const std::string path = archive(bytes);
        const ZipFile zip(path);
        for (const auto& [name, content] :
             {std::pair("a", "alpha"), {"b", "beta"}, {"c", "gamma"}}) {
            const auto fault = refused.find(name);
            if (fault == refused.end()) {
                EXPECT_EQ(restOf(*zip.AllEntries().at(name).OpenStream()), content);
            } else {
                EXPECT_THAT([&] { zip.AllEntries().at(name).OpenStream(); },
                            testing::ThrowsMessage<ZipError>(
                                testing::StartsWith(path + ": " + name + ": " + fault->second)));
            }
        }
    }
}

TEST_F(ZipTest, AnEntryIsCheckedWhenItsLastBytesAreReadAndItsDamageStays) {
    const std::string content(40'000, 'm');
    const ZipFile zip(archive(
        zipArchive({{"moss", content, 0, [](ZipRecord& record) { record.data[39'999] = 'n'; }}})));
    const auto stream = zip.AllEntries().at("moss").OpenStream();
    std::string read(10, '\0');
    EXPECT_TRUE(stream->read(read.data(), std::ssize(read)));
    EXPECT_THROW(restOf(*stream), ZipError);
    // Going back to the start doesn't clear the fault: the same stream throws again.
    EXPECT_THROW(restOf(at(*stream, 0)), ZipError);
    // Read from elsewhere than its start, it cannot be summed.
    const auto elsewhere = zip.AllEntries().at("moss").OpenStream();
    // The last 1000 bytes, the wrong one among them, come back without an error.
    EXPECT_EQ(restOf(at(*elsewhere, 39'000)), std::string(999, 'm') + "n");
}

}  // namespace
}  // namespace quillon::Norvak
