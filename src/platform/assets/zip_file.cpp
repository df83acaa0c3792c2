#include "platform/assets/zip_file.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace quillon::Norvak {

namespace {

// The end-of-central-directory record.
constexpr std::uint32_t kEOCDSignature = 0x06054b50;
constexpr std::int64_t kEOCDLen = 22;
constexpr std::int64_t kMaxCommentLen = 65535;
constexpr int kEOCDNumEntries = 8;
constexpr int kEOCDSize = 12;
constexpr int kEOCDFileOffset = 16;

// An entry of the central directory.
constexpr std::uint32_t kCDHSignature = 0x02014b50;
constexpr int kCDHFixedLength = 46;
constexpr int kCDHCrc32Offset = 16;
constexpr int kCDHCompressedSizeOffset = 20;
constexpr int kCDHUnompressedSizeOffset = 24;
constexpr int kCDHFileNameLength = 28;
constexpr int kCDHExtraLength = 30;
constexpr int kCDHCommentLength = 32;
constexpr int kCDHLocalOffset = 42;

// A local file header.
constexpr std::uint32_t kLFHSignature = 0x04034b50;
constexpr int kLFHFixedLength = 30;
constexpr int kLFHCompressionMethodOffset = 8;
constexpr int kLFHNameLengthOffset = 26;
constexpr int kLFHExtraLengthOffset = 28;

constexpr std::int64_t searchChunk = 256;

/// Some bytes of the archive, with their little-endian fields.
struct Record {
    Record(std::istream& stream, std::int64_t position, std::int64_t size)
        : bytes(static_cast<std::size_t>(size), '\0') {
        if (!stream.seekg(position).read(bytes.data(), size)) {
            throw ZipError("unexpected end of the zip file");
        }
    }

    template <class T>
    T at(std::int64_t offset) const {
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    int u16(std::int64_t offset) const { return at<std::uint16_t>(offset); }
    std::uint32_t u32(std::int64_t offset) const { return at<std::uint32_t>(offset); }

    std::string bytes;
};

/// Searches backwards, because a comment of any length may follow the record.
std::int64_t FindEOCDOffset(std::istream& stream, std::int64_t fileLength) {
    std::int64_t position = fileLength - kEOCDLen;
    for (std::int64_t remaining = std::min(position, kMaxCommentLen); remaining >= 0;
         remaining -= searchChunk) {
        const std::int64_t chunk = std::min(remaining, searchChunk);
        position -= chunk;
        const Record window(stream, position, chunk + kEOCDLen);
        for (std::int64_t index = chunk; index >= 0; --index) {
            if (window.u32(index) == kEOCDSignature) {
                return position + index;
            }
        }
    }
    throw ZipError("the file is not a zip file or a corrupted one");
}

/// Reads the directory entry at `position`, and moves that on to the next one.
ZipFile::Entry readDirectoryEntry(std::istream& stream, std::int64_t& position) {
    const Record header(stream, position, kCDHFixedLength);
    if (header.u32(0) != kCDHSignature) {
        throw ZipError("not a zip file or corrupted central dictionary entry");
    }
    const int nameLength = header.u16(kCDHFileNameLength);
    ZipFile::Entry entry;
    entry.name = Record(stream, position + kCDHFixedLength, nameLength).bytes;
    entry.length = header.u32(kCDHCompressedSizeOffset);
    entry.uncompressedsize = header.u32(kCDHUnompressedSizeOffset);
    entry.localHeaderOffset = header.u32(kCDHLocalOffset);
    entry.crc32 = header.u32(kCDHCrc32Offset);
    position +=
        kCDHFixedLength + nameLength + header.u16(kCDHExtraLength) + header.u16(kCDHCommentLength);
    return entry;
}

void readLocalHeader(std::istream& stream, ZipFile::Entry& entry) {
    const Record header(stream, entry.localHeaderOffset, kLFHFixedLength);
    if (header.u32(0) != kLFHSignature) {
        throw ZipError("not a zip file or corrupted zip file");
    }
    entry.offset = entry.localHeaderOffset + kLFHFixedLength + header.u16(kLFHNameLengthOffset) +
                   header.u16(kLFHExtraLengthOffset);
    entry.compression = header.u16(kLFHCompressionMethodOffset);
}

}  // namespace

ZipFile::ZipFile(std::string path, const Filter& filter) : path_(std::move(path)) {
    std::ifstream stream(path_, std::ios::binary);
    if (!stream) {
        throw ZipError("cannot open " + path_);
    }
    Init(stream, filter);
}

void ZipFile::Init(std::istream& stream, const Filter& filter) {
    if (Record(stream, 0, sizeof kLFHSignature).u32(0) != kLFHSignature) {
        throw ZipError("the file is empty zip file or not a zip archive");
    }
    const std::int64_t fileLength = stream.seekg(0, std::ios::end).tellg();
    const Record end(stream, FindEOCDOffset(stream, fileLength), kEOCDLen);
    const int count = end.u16(kEOCDNumEntries);
    std::int64_t position = end.u32(kEOCDFileOffset);
    if (fileLength < position + end.u32(kEOCDSize)) {
        throw ZipError("bad offset and dir size values in eocd");
    }
    if (count == 0) {
        throw ZipError("empty zip file");
    }

    std::vector<Entry> kept;
    for (int index = 0; index < count; ++index) {
        Entry entry = readDirectoryEntry(stream, position);
        if (!filter || filter(entry.name)) {
            kept.push_back(std::move(entry));
        }
    }
    for (Entry& entry : kept) {
        readLocalHeader(stream, entry);
        entry.zipFile = this;
        if (!entries_.emplace(entry.name, entry).second) {
            throw ZipError("the zip file holds " + entry.name + " twice");
        }
    }
}

bool ZipFileGroup::AddZipFile(const std::string& path) {
    const auto [archive, isNew] = zipFiles_.try_emplace(path, path);
    if (!isNew) {
        return false;
    }
    for (const auto& [name, entry] : archive->second.AllEntries()) {
        if (!entries_.emplace(name, &entry).second) {
            throw ZipError("two zip files hold " + name);
        }
    }
    return true;
}

const ZipFile::Entry* ZipFileGroup::TryGetEntry(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

}  // namespace quillon::Norvak
