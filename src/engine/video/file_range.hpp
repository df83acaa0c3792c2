#pragma once

#include <cstdint>
#include <string>

namespace engine::video {

/// A whole file, or a stretch of one, such as an entry that an archive stores uncompressed.
struct FileRange {
    std::string path;          ///< Empty for no file. A relative one lies in the streaming assets.
    std::int64_t offset = -1;  ///< Both are -1 for the whole file.
    std::int64_t length = -1;

    bool operator==(const FileRange&) const = default;
};

}  // namespace engine::video
