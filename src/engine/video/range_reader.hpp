#pragma once

#include <fstream>
#include <stop_token>

#include "engine/net/binary_io.hpp"
#include "engine/video/file_range.hpp"

namespace engine::video {

/// Reads a `FileRange` as if it were a file of its own.
class RangeReader {
public:
    /// Throws when the file cannot be opened.
    explicit RangeReader(const FileRange& range);

    /// The most that `readAll` takes in: a file beside a video, such as its subtitles or a
    /// picture, is at most a few hundred kilobytes.
    static constexpr std::int64_t mostReadWhole = std::int64_t{64} << 20;

    /// Answers how many bytes there were.
    std::int64_t read(std::span<std::uint8_t> destination);
    /// Throws for more than `mostReadWhole`, reading nothing, and, read from the start, when the
    /// range's sum is known and the bytes do not match it.
    Bytes readAll();
    /// Reads the range through from its start, and throws when its sum is known and the bytes do
    /// not match it. Gives up quietly once `stop` is asked for.
    void verify(const std::stop_token& stop);

    void seek(std::int64_t position);
    std::int64_t position() const { return position_; }
    std::int64_t size() const { return size_; }

private:
    /// Throws unless `sum` is what the range should sum to.
    void check(std::uint32_t sum) const;

    std::filebuf file_;
    std::optional<std::uint32_t> expectedSum_;
    std::int64_t start_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace engine::video
