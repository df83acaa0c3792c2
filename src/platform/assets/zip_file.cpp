#include "platform/assets/zip_file.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"

namespace quillon::Norvak {

namespace {

// The end-of-central-directory record.
constexpr std::uint32_t kEOCDSignature = 0x06054b50;
constexpr std::int64_t kEOCDLen = 22;
constexpr std::int64_t kMaxCommentLen = 65535;
constexpr int kEOCDNumEntries = 8;
constexpr int kEOCDSize = 12;
constexpr int kEOCDFileOffset = 16;
constexpr int kEOCDCommentLength = 20;

// An entry of the central directory.
constexpr std::uint32_t kCDHSignature = 0x02014b50;
constexpr int kCDHFixedLength = 46;
constexpr int kCDHFlags = 8;
constexpr int kCDHMethod = 10;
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
constexpr int kLFHFlagsOffset = 6;
constexpr int kLFHCompressionMethodOffset = 8;
constexpr int kLFHCrc32Offset = 14;
constexpr int kLFHCompressedSizeOffset = 18;
constexpr int kLFHUncompressedSizeOffset = 22;
constexpr int kLFHNameLengthOffset = 26;
constexpr int kLFHExtraLengthOffset = 28;

// What follows an entry's data when its local header leaves its sum and sizes at 0.
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr std::int64_t kDataDescriptorLen = 12;  ///< Without its signature.

// What lies just before the end record of a zip64 archive.
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::int64_t kZip64LocatorLen = 20;

constexpr int flagEncrypted = 1 << 0;
constexpr int flagDataDescriptor = 1 << 3;
/// A size or offset so marked is kept in a zip64 field instead.
constexpr std::uint32_t zip64Marker = 0xFFFFFFFF;
constexpr int mostEntries = 65535;
/// Its names are kept, and each may be 64 KiB: 65535 of them would be 4 GiB, which a sparse file
/// of a few megabytes can claim. This holds the most entries with names of some 200 bytes.
constexpr std::int64_t mostDirectoryBytes = std::int64_t{16} << 20;
/// Of a name in an error, no more is shown: a name may be 64 KiB.
constexpr std::size_t longestShownName = 256;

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

bool signatureAt(std::istream& stream, std::int64_t position, std::int64_t end,
                 std::uint32_t signature) {
    return position >= 0 && position + 4 <= end && Record(stream, position, 4).u32(0) == signature;
}

/// Searches backwards, because a comment of any length may follow the record. The comment may hold
/// the record's signature too, so the record is the one whose comment ends the file; failing that,
/// the last signature, as bytes after the comment do not keep the entries from being read.
std::int64_t FindEOCDOffset(std::istream& stream, std::int64_t fileLength) {
    std::int64_t position = fileLength - kEOCDLen;
    std::int64_t last = -1;
    for (std::int64_t remaining = std::min(position, kMaxCommentLen); remaining >= 0;
         remaining -= searchChunk) {
        const std::int64_t chunk = std::min(remaining, searchChunk);
        position -= chunk;
        const Record window(stream, position, chunk + kEOCDLen);
        for (std::int64_t index = chunk; index >= 0; --index) {
            if (window.u32(index) != kEOCDSignature) {
                continue;
            }
            if (position + index + kEOCDLen + window.u16(index + kEOCDCommentLength) ==
                fileLength) {
                return position + index;
            }
            if (last < 0) {
                last = position + index;
            }
        }
    }
    if (last < 0) {
        throw ZipError("the file is not a zip file or a corrupted one");
    }
    return last;
}

/// A name may hold any byte: the error that quotes it keeps a 0, and the log escapes the rest.
std::string shown(std::string_view name) {
    std::string text(name.substr(0, longestShownName));
    if (name.size() > longestShownName) {
        text += fmt::format("... ({} bytes)", name.size());
    }
    return text;
}

/// An entry as the directory lists it, with what is only needed to check it.
struct Listed {
    ZipFile::Entry entry;
    int flags = 0;
    int method = 0;
};

/// Reads the directory entry at `position`, and moves that on to the next one.
Listed readDirectoryEntry(std::istream& stream, std::int64_t& position) {
    const Record header(stream, position, kCDHFixedLength);
    if (header.u32(0) != kCDHSignature) {
        throw ZipError("not a zip file or corrupted central dictionary entry");
    }
    const int nameLength = header.u16(kCDHFileNameLength);
    Listed listed;
    listed.flags = header.u16(kCDHFlags);
    listed.method = header.u16(kCDHMethod);
    ZipFile::Entry& entry = listed.entry;
    entry.name = Record(stream, position + kCDHFixedLength, nameLength).bytes;
    entry.length = header.u32(kCDHCompressedSizeOffset);
    entry.uncompressedsize = header.u32(kCDHUnompressedSizeOffset);
    entry.localHeaderOffset = header.u32(kCDHLocalOffset);
    entry.crc32 = header.u32(kCDHCrc32Offset);
    position +=
        kCDHFixedLength + nameLength + header.u16(kCDHExtraLength) + header.u16(kCDHCommentLength);
    return listed;
}

/// A local header that leaves its sum and sizes to a data descriptor has one just after the data:
/// where the directory gives less or more than was written, it does not lie there, or differs.
std::string checkDataDescriptor(std::istream& stream, std::int64_t fileLength,
                                const ZipFile::Entry& entry) {
    const std::int64_t at = entry.offset + entry.length;
    if (at + kDataDescriptorLen > fileLength) {
        return "its data descriptor is cut short by the end of the archive";
    }
    const Record descriptor(stream, at, std::min(kDataDescriptorLen + 4, fileLength - at));
    const auto agrees = [&](std::int64_t from) {
        return from + kDataDescriptorLen <= std::ssize(descriptor.bytes) &&
               descriptor.u32(from) == entry.crc32 && descriptor.u32(from + 4) == entry.length &&
               descriptor.u32(from + 8) == entry.uncompressedsize;
    };
    // Its signature may be left out, and then a sum could look like one.
    if (agrees(0) || (descriptor.u32(0) == kDataDescriptorSignature && agrees(4))) {
        return {};
    }
    return "its data descriptor, after its data, gives another CRC-32 or other sizes than the "
           "directory";
}

/// Reads the local header, and answers what keeps the entry from being read, or nothing.
std::string readLocalHeader(std::istream& stream, std::int64_t fileLength, Listed& listed) {
    ZipFile::Entry& entry = listed.entry;
    if (listed.flags & flagEncrypted) {
        return "it is encrypted, which this reader does not support";
    }
    if (entry.length == zip64Marker || entry.uncompressedsize == zip64Marker ||
        entry.localHeaderOffset == zip64Marker) {
        return "its sizes are kept as zip64, which this reader does not support";
    }
    if (entry.localHeaderOffset + kLFHFixedLength > fileLength) {
        return "its local header lies past the end of the archive";
    }
    const Record header(stream, entry.localHeaderOffset, kLFHFixedLength);
    if (header.u32(0) != kLFHSignature) {
        return "not a zip file or corrupted zip file";
    }
    const std::int64_t nameAt = entry.localHeaderOffset + kLFHFixedLength;
    const int localNameLength = header.u16(kLFHNameLengthOffset);
    if (nameAt + localNameLength > fileLength) {
        return "its local header is cut short by the end of the archive";
    }
    // Else a damaged directory would hand on another entry's data, or a damaged name, as this.
    if (const std::string localName = Record(stream, nameAt, localNameLength).bytes;
        localName != entry.name) {
        return fmt::format("its local header names it \"{}\"", shown(localName));
    }
    entry.offset = nameAt + localNameLength + header.u16(kLFHExtraLengthOffset);
    entry.compression = header.u16(kLFHCompressionMethodOffset);

    const int localFlags = header.u16(kLFHFlagsOffset);
    if (localFlags & flagEncrypted) {
        return "it is encrypted, which this reader does not support";
    }
    if (entry.compression != listed.method) {
        return fmt::format("its local header gives the method {} where the directory gives {}",
                           entry.compression, listed.method);
    }
    // With a data descriptor the local header may leave its sum and sizes at 0.
    const bool mayBeBlank = ((listed.flags | localFlags) & flagDataDescriptor) != 0;
    const auto differs = [&](int at, std::int64_t listedValue) {
        const std::uint32_t local = header.u32(at);
        return local != listedValue && !(mayBeBlank && local == 0);
    };
    if (differs(kLFHCrc32Offset, entry.crc32)) {
        return "its local header gives another CRC-32 than the directory";
    }
    if (differs(kLFHCompressedSizeOffset, entry.length) ||
        differs(kLFHUncompressedSizeOffset, entry.uncompressedsize)) {
        return "its local header gives other sizes than the directory";
    }
    if (entry.compression == ZipFile::stored && entry.length != entry.uncompressedsize) {
        return fmt::format("it is stored, yet the directory gives it {} bytes and {} unpacked",
                           entry.length, entry.uncompressedsize);
    }
    if (entry.offset + entry.length > fileLength) {
        return fmt::format("it is cut short: its {} bytes would end {} bytes past the archive",
                           entry.length, entry.offset + entry.length - fileLength);
    }
    if (localFlags & flagDataDescriptor) {
        if (std::string fault = checkDataDescriptor(stream, fileLength, entry); !fault.empty()) {
            return fault;
        }
    }
    if (entry.compression == ZipFile::deflated &&
        entry.uncompressedsize > ZipFile::maxInflatedSize) {
        return fmt::format("it would inflate to {} bytes, more than the {} that an entry may",
                           entry.uncompressedsize, ZipFile::maxInflatedSize);
    }
    return {};
}

/// Where an entry lies in the archive, from its local header to its last byte.
struct Extent {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    ZipFile::Entry* entry = nullptr;
};

/// Faults the entries whose bytes overlap another's or the directory's, or lie past the directory:
/// overlapping entries may pass a check of sizes and sums while they hand the same bytes on as two
/// files, or many more bytes than the archive holds. Two entries at the same local header are
/// already told apart by its name. Only entries without a fault are given.
void refuseOverlaps(std::vector<Extent> extents, std::int64_t directoryStart,
                    std::int64_t directoryEnd) {
    const auto refuse = [](ZipFile::Entry& entry, const std::string& fault) {
        if (entry.fault.empty()) {
            entry.fault = entry.where() + ": " + fault;
        }
    };
    std::ranges::sort(extents, {}, &Extent::begin);
    const Extent* furthest = nullptr;
    for (const Extent& extent : extents) {
        if (furthest && extent.begin < furthest->end) {
            refuse(*extent.entry, "its data overlaps that of " + shown(furthest->entry->name));
            refuse(*furthest->entry, "its data overlaps that of " + shown(extent.entry->name));
        }
        if (extent.begin < directoryEnd && directoryStart < extent.end) {
            refuse(*extent.entry, "its data runs into the archive's directory");
        } else if (extent.begin >= directoryEnd) {
            // Only the end record and its comment belong there: a reader that walks the archive
            // from its start never meets such an entry.
            refuse(*extent.entry, "its local header lies past the archive's directory");
        }
        if (!furthest || extent.end > furthest->end) {
            furthest = &extent;
        }
    }
}

}  // namespace

ZipError::ZipError(std::string_view message) : std::runtime_error(engine::log::carried(message)) {}

std::string ZipFile::Entry::where() const {
    return (zipFile ? zipFile->FilePath() : std::string("a zip file")) + ": " + shown(name);
}

ZipFile::ZipFile(std::string path, const Filter& filter) : path_(std::move(path)) {
    if (engine::files::isNoPlainFile(path_)) {
        throw ZipError(path_ + ": it is not a regular file");
    }
    std::ifstream stream(path_, std::ios::binary);
    if (!stream) {
        throw ZipError(path_ + ": cannot be opened");
    }
    try {
        Init(stream, filter);
    } catch (const ZipError& error) {
        throw ZipError(path_ + ": " + error.what());
    }
}

void ZipFile::Init(std::istream& stream, const Filter& filter) {
    if (Record(stream, 0, sizeof kLFHSignature).u32(0) != kLFHSignature) {
        throw ZipError("the file is empty zip file or not a zip archive");
    }
    const std::int64_t fileLength = stream.seekg(0, std::ios::end).tellg();
    const std::int64_t endAt = FindEOCDOffset(stream, fileLength);
    if (signatureAt(stream, endAt - kZip64LocatorLen, endAt, kZip64LocatorSignature)) {
        throw ZipError("it is a zip64 archive, which this reader does not support");
    }
    const Record end(stream, endAt, kEOCDLen);
    const int count = end.u16(kEOCDNumEntries);
    const std::int64_t directoryStart = end.u32(kEOCDFileOffset);
    const std::int64_t directoryEnd = directoryStart + end.u32(kEOCDSize);
    if (directoryEnd - directoryStart > mostDirectoryBytes) {
        throw ZipError(
            fmt::format("its directory is {} bytes, more than the {} that this reader reads",
                        directoryEnd - directoryStart, mostDirectoryBytes));
    }
    if (fileLength < directoryEnd) {
        throw ZipError("bad offset and dir size values in eocd");
    }
    // A writer that knows no zip64 counts past 65535 from 0 again, and a damaged count loses
    // entries: both are refused rather than read in part.
    const auto refuseMoreEntries = [&](std::int64_t position, int counted) {
        if (!signatureAt(stream, position, directoryEnd, kCDHSignature)) {
            return;
        }
        std::int64_t held = counted;
        while (signatureAt(stream, position, directoryEnd, kCDHSignature)) {
            readDirectoryEntry(stream, position);
            ++held;
        }
        if (held > mostEntries) {
            throw ZipError(
                fmt::format("it holds {} entries, more than the {} that an archive "
                            "may hold without zip64, which this reader does not support",
                            held, mostEntries));
        }
        throw ZipError(fmt::format("its end record counts {} entries, where its directory holds {}",
                                   count, held));
    };
    if (count == 0) {
        refuseMoreEntries(directoryStart, 0);
        throw ZipError("empty zip file");
    }

    std::vector<Listed> kept;
    std::int64_t position = directoryStart;
    for (int index = 0; index < count; ++index) {
        Listed listed = readDirectoryEntry(stream, position);
        if (position > directoryEnd) {
            throw ZipError(fmt::format(
                "{}: its directory entry ends {} bytes past the {} that the end record gives the "
                "directory",
                shown(listed.entry.name), position - directoryEnd, directoryEnd - directoryStart));
        }
        if (!filter || filter(listed.entry.name)) {
            kept.push_back(std::move(listed));
        }
    }
    refuseMoreEntries(position, count);

    for (Listed& listed : kept) {
        Entry& entry = listed.entry;
        entry.zipFile = this;
        if (const std::string fault = readLocalHeader(stream, fileLength, listed); !fault.empty()) {
            entry.fault = entry.where() + ": " + fault;
        }
        if (!entries_.emplace(entry.name, entry).second) {
            throw ZipError("the zip file holds " + shown(entry.name) + " twice");
        }
    }
    std::vector<Extent> extents;
    for (auto& [name, entry] : entries_) {
        if (entry.fault.empty()) {
            extents.push_back({entry.localHeaderOffset, entry.offset + entry.length, &entry});
        }
    }
    refuseOverlaps(std::move(extents), directoryStart, directoryEnd);
}

bool ZipFileGroup::AddZipFile(const std::string& path) {
    const auto [archive, isNew] = zipFiles_.try_emplace(path, path);
    if (!isNew) {
        return false;
    }
    // Refused whole, so that the index never holds part of an archive.
    for (const auto& [name, entry] : archive->second.AllEntries()) {
        if (const auto earlier = entries_.find(name); earlier != entries_.end()) {
            ZipError error(fmt::format("{}: holds {}, which {} holds too", path, shown(name),
                                       earlier->second->zipFile->FilePath()));
            zipFiles_.erase(archive);
            throw error;
        }
    }
    for (const auto& [name, entry] : archive->second.AllEntries()) {
        entries_.emplace(name, &entry);
    }
    return true;
}

const ZipFile::Entry* ZipFileGroup::TryGetEntry(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

}  // namespace quillon::Norvak
