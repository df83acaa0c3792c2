#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillon::Norvak {

/// A damaged or foreign archive, or an entry of one that cannot be read. The text begins with the
/// archive's path, and then the entry's name when it is about one.
class ZipError : public std::runtime_error {
public:
    /// A 0 that a quoted name or line holds is kept, as `engine::log::carried` spells it.
    explicit ZipError(std::string_view message);
};

/// The table of a zip archive whose entries are read in place, without unpacking.
///
/// Archives of more than 65535 entries, and the zip64 extensions that they need, are refused.
class ZipFile {
public:
    class StreamDecorator;

    /// Compression methods.
    static constexpr int stored = 0;
    static constexpr int deflated = 8;

    /// The most that one entry may inflate to. The largest that the game ships is a bundle of
    /// tens of kilobytes; the expansion files' videos are stored, and read in place.
    static constexpr std::int64_t maxInflatedSize = std::int64_t{256} << 20;

    struct Entry {
        std::string name;
        std::int64_t offset = 0;  ///< Where the data starts in the archive.
        std::int64_t length = 0;  ///< As stored, that is compressed.
        std::int64_t localHeaderOffset = 0;
        const ZipFile* zipFile = nullptr;
        int compression = 0;
        std::int64_t uncompressedsize = 0;
        std::uint32_t crc32 = 0;
        /// Why the entry cannot be read, found when the archive was opened; empty when it can.
        std::string fault;

        /// Opens the archive anew. The stream of a deflated entry can only seek to its start.
        ///
        /// A stream read from its start to its end checks what it gives against the entry's
        /// CRC-32 and sizes, and throws `ZipError` instead of its last bytes when they differ, as
        /// it does when the data is damaged or cut short. Throws `ZipError` at once for an entry
        /// with a fault, or of a method other than stored or deflated.
        std::unique_ptr<std::istream> OpenStream() const;

        /// The archive's path and the entry's name, as errors begin.
        std::string where() const;
    };

    using Filter = std::function<bool(const std::string& name)>;

    /// Keeps the entries that the filter accepts, or all of them. Throws `ZipError` when the
    /// archive cannot be read; an entry that alone is damaged is kept, with its fault.
    explicit ZipFile(std::string path, const Filter& filter = {});
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    const std::map<std::string, Entry>& AllEntries() const { return entries_; }
    const std::string& FilePath() const { return path_; }

private:
    void Init(std::istream& stream, const Filter& filter);

    std::string path_;
    std::map<std::string, Entry> entries_;
};

/// One index of names over several archives.
class ZipFileGroup {
public:
    /// False when that path was added before. Throws `ZipError` when the archive cannot be read,
    /// and when it holds a name that an earlier archive holds.
    bool AddZipFile(const std::string& path);
    const ZipFile::Entry* TryGetEntry(const std::string& name) const;

private:
    std::map<std::string, ZipFile> zipFiles_;
    std::map<std::string, const ZipFile::Entry*> entries_;
};

}  // namespace quillon::Norvak
