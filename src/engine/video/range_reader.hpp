#pragma once

#include <fstream>

#include "engine/net/binary_io.hpp"
#include "engine/video/file_range.hpp"

namespace engine::video {

/// Reads a `FileRange` as if it were a file of its own.
class RangeReader {
public:
    /// Throws when the file cannot be opened.
    explicit RangeReader(const FileRange& range);

    /// Answers how many bytes there were.
    std::int64_t read(std::span<std::uint8_t> destination);
    Bytes readAll();

    void seek(std::int64_t position);
    std::int64_t position() const { return position_; }
    std::int64_t size() const { return size_; }

private:
    std::filebuf file_;
    std::int64_t start_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace engine::video
