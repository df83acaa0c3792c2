#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace quillon::Norvak {

/// A damaged or foreign archive.
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The table of a zip archive whose entries are read in place, without unpacking.
class ZipFile {
public:
    class StreamDecorator;

    struct Entry {
        std::string name;
        std::int64_t offset = 0;  ///< Where the data starts in the archive.
        std::int64_t length = 0;  ///< As stored, that is compressed.
        std::int64_t localHeaderOffset = 0;
        const ZipFile* zipFile = nullptr;
        int compression = 0;
        std::int64_t uncompressedsize = 0;
        std::uint32_t crc32 = 0;

        /// Opens the archive anew. The stream of a deflated entry can only seek to its start.
        std::unique_ptr<std::istream> OpenStream() const;
    };

    using Filter = std::function<bool(const std::string& name)>;

    /// Keeps the entries that the filter accepts, or all of them. Throws `ZipError`.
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
    /// False when that path was added before. A name that an earlier archive holds throws.
    bool AddZipFile(const std::string& path);
    const ZipFile::Entry* TryGetEntry(const std::string& name) const;

private:
    std::map<std::string, ZipFile> zipFiles_;
    std::map<std::string, const ZipFile::Entry*> entries_;
};

}  // namespace quillon::Norvak
