#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/net/binary_io.hpp"

namespace engine {

/// Named files kept as one: the format of asset bundles and of sound packages.
///
/// The bytes are "QPK1", a CRC-32 of all that follows, a count, and for each file its name, its
/// size and its content.
struct Pack {
    /// Throws `ReadError` when the bytes are foreign, cut short or damaged.
    static Pack decode(ByteView bytes);
    Bytes encode() const;

    /// Changes whenever a name or a content does.
    std::uint32_t checksum() const;

    const Bytes* find(const std::string& name) const;

    std::map<std::string, Bytes> files;
};

/// A pack on disk, of which only the names and places stay in memory: each file is read when it
/// is asked for.
///
/// The file is kept open, so that renaming or deleting it on disk changes nothing here.
class PackFile {
public:
    /// One file inside, read where it lies. It keeps the pack open.
    class Entry {
    public:
        std::int64_t size() const { return size_; }
        /// Throws `ReadError` when the pack on disk has since been cut short.
        void read(std::int64_t position, std::span<std::uint8_t> into) const;

    private:
        friend class PackFile;
        Entry(std::shared_ptr<std::FILE> file, std::int64_t offset, std::int64_t size)
            : file_(std::move(file)), offset_(offset), size_(size) {}

        std::shared_ptr<std::FILE> file_;
        std::int64_t offset_;
        std::int64_t size_;
    };

    /// Reads the file through once to check it. None when it is not there; throws `ReadError`
    /// where `Pack::decode` would, for what is not a regular file, and for one that may not be
    /// opened.
    static std::optional<PackFile> open(const std::filesystem::path& file);

    bool contains(const std::string& name) const { return places_.contains(name); }
    /// None when it holds no file of that name.
    std::optional<Entry> entry(const std::string& name) const;
    /// The whole of `entry(name)`.
    std::optional<Bytes> read(const std::string& name) const;

private:
    struct Place {
        std::int64_t offset = 0;
        std::uint32_t size = 0;
    };

    explicit PackFile(std::FILE* file) : file_(file, std::fclose) {}

    std::shared_ptr<std::FILE> file_;
    std::map<std::string, Place> places_;
};

}  // namespace engine
