#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
    /// Reads the file through once to check it. None when it cannot be opened; throws `ReadError`
    /// where `Pack::decode` would.
    static std::optional<PackFile> open(const std::filesystem::path& file);

    bool contains(const std::string& name) const { return places_.contains(name); }
    /// None when it holds no file of that name. Throws `ReadError` when the file on disk has since
    /// been cut short.
    std::optional<Bytes> read(const std::string& name) const;

private:
    struct Place {
        std::int64_t offset = 0;
        std::uint32_t size = 0;
    };

    explicit PackFile(std::FILE* file) : file_(file, std::fclose) {}

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::map<std::string, Place> places_;
};

}  // namespace engine
