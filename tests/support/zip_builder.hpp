#pragma once

#include <zlib.h>

#include <array>
#include <functional>
#include <istream>
#include <map>
#include <vector>

#include "engine/net/binary_io.hpp"

namespace testing_support {

/// Raw deflate is what zlib makes, less its header and its checksum.
inline std::string deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, engine::bytesOf(text).data(),
             text.size());
    return packed.substr(2, size - 6);
}

/// The rest of a stream, read in pieces as the bundle manager reads. Not through stream iterators:
/// the leak check reports the string that they were filling when the stream threw.
inline std::string restOf(std::istream& stream) {
    std::string bytes;
    std::array<char, 4096> piece{};
    while (stream.read(piece.data(), piece.size()) || stream.gcount() > 0) {
        bytes.append(piece.data(), stream.gcount());
    }
    return bytes;
}

/// What a zip header says of its entry.
struct ZipFields {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
};

/// An entry as it is written: its two headers and its stored bytes.
struct ZipRecord {
    ZipFields directory;
    ZipFields local;
    std::string data;
    std::string localName;  ///< The entry's name, unless damaged.
};

/// One entry of an archive that a test makes: sound, unless `damage` changes what is written.
struct ZipEntry {
    std::string name;
    std::string content;
    std::uint16_t method = 0;
    std::function<void(ZipRecord&)> damage = {};
};

struct ZipOptions {
    std::string comment;
    /// Writes the records that stand before the end record of a zip64 archive.
    bool zip64EndRecord = false;
};

inline std::string zipArchive(const std::vector<ZipEntry>& entries,
                              const ZipOptions& options = {}) {
    using engine::bytesOf;
    using Short = std::uint16_t;
    const auto writeFields = [](engine::BinaryWriter& out, const ZipFields& fields) {
        out.write<Short>(20).write(fields.flags).write(fields.method).write(0);
        out.write(fields.crc).write(fields.packedSize).write(fields.size);
    };
    engine::BinaryWriter out;
    engine::BinaryWriter directory;
    for (const ZipEntry& entry : entries) {
        ZipRecord record;
        record.data = entry.method == Z_DEFLATED ? deflated(entry.content) : entry.content;
        record.directory.method = entry.method;
        record.directory.crc = static_cast<std::uint32_t>(
            crc32(0, bytesOf(entry.content).data(), entry.content.size()));
        record.directory.packedSize = record.data.size();
        record.directory.size = entry.content.size();
        record.local = record.directory;
        record.localName = entry.name;
        if (entry.damage) {
            entry.damage(record);
        }
        const Short nameLength = entry.name.size();
        directory.write(0x02014b50).write<Short>(20);
        writeFields(directory, record.directory);
        directory.write(nameLength).write<Short>(0).writeBytes(engine::Bytes(10));
        directory.write<std::uint32_t>(out.size()).writeBytes(bytesOf(entry.name));
        out.write(0x04034b50);
        writeFields(out, record.local);
        out.write(static_cast<Short>(record.localName.size())).write<Short>(0);
        out.writeBytes(bytesOf(record.localName + record.data));
    }
    const std::size_t directoryStart = out.size();
    out.writeBytes(directory.bytes());
    const auto count = static_cast<Short>(std::min<std::size_t>(entries.size(), 0xFFFF));
    if (options.zip64EndRecord) {
        const std::size_t recordStart = out.size();
        out.write(0x06064b50).write<std::uint64_t>(44).write<Short>(45).write<Short>(45);
        out.write(0).write(0).write<std::uint64_t>(entries.size());
        out.write<std::uint64_t>(entries.size()).write<std::uint64_t>(directory.size());
        out.write<std::uint64_t>(directoryStart);
        out.write(0x07064b50).write(0).write<std::uint64_t>(recordStart).write(1);
    }
    // As a writer without zip64 does, the count is cut to 16 bits.
    const auto wrapped = static_cast<Short>(entries.size());
    out.write(0x06054b50).write(0);
    out.write<Short>(options.zip64EndRecord ? count : wrapped);
    out.write<Short>(options.zip64EndRecord ? count : wrapped);
    out.write<std::uint32_t>(directory.size()).write<std::uint32_t>(directoryStart);
    out.write<Short>(options.comment.size()).writeBytes(bytesOf(options.comment));
    return std::string(engine::textOf(out.bytes()));
}

inline std::string zipFile(const std::map<std::string, std::string>& files,
                           std::uint16_t method = 0, const std::string& comment = "") {
    std::vector<ZipEntry> entries;
    for (const auto& [name, content] : files) {
        entries.push_back({name, content, method});
    }
    return zipArchive(entries, {.comment = comment});
}

}  // namespace testing_support

using testing_support::zipArchive;
using testing_support::ZipEntry;
using testing_support::zipFile;
using testing_support::ZipRecord;
