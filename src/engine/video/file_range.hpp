#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::video {

/// A whole file, or a stretch of one, such as an entry that an archive stores uncompressed.
struct FileRange {
    std::string path;          ///< Empty for no file. A relative one lies in the streaming assets.
    std::int64_t offset = -1;  ///< Both are -1 for the whole file.
    std::int64_t length = -1;
    /// How a fault names it, such as an archive and the entry that the range is; else the path.
    std::string name;
    /// What its bytes must sum to (CRC-32), when that is known.
    std::optional<std::uint32_t> crc32;

    bool operator==(const FileRange&) const = default;
    const std::string& shownName() const { return name.empty() ? path : name; }
};

}  // namespace engine::video
