/*
 * Presents a stretch of a file as a stream of its own, with positions counted from the start of
 * the stretch. The constructor fixes the bounds, seek keeps the position within them, and read
 * never goes past them. Both readAll and verify take their bytes from read and leave the
 * comparison of the CRC-32 to check, which passes when no sum is known.
 */
#include "engine/video/range_reader.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/data/crc32.hpp"

namespace engine::video {

RangeReader::RangeReader(const FileRange& range)
    : expectedSum_(range.crc32), start_(std::max<std::int64_t>(range.offset, 0)) {
    if (!std::filesystem::is_regular_file(range.path) ||
        !file_.open(range.path, std::ios::in | std::ios::binary)) {
        throw ReadError("the file cannot be opened");
    }
    const std::int64_t end = file_.pubseekoff(0, std::ios::end);
    const std::int64_t available = std::max<std::int64_t>(end - start_, 0);
    // Cut to what the file holds: offset 100 and length 50 in a file of 120 bytes give a size of
    // 20.
    size_ = range.length < 0 ? available : std::min(range.length, available);
    seek(0);
}

std::int64_t RangeReader::read(std::span<std::uint8_t> destination) {
    const std::int64_t wanted = std::min(std::ssize(destination), size_ - position_);
    const std::int64_t count = file_.sgetn(reinterpret_cast<char*>(destination.data()), wanted);
    position_ += count;
    return count;
}

Bytes RangeReader::readAll() {
    if (size_ - position_ > mostReadWhole) {
        throw ReadError(fmt::format("it is {} bytes, more than the {} that are read whole",
                                    size_ - position_, mostReadWhole));
    }
    // Asked before read moves the position, as the sum of a tail would not match that of the
    // range.
    const bool whole = position_ == 0;
    Bytes bytes(static_cast<std::size_t>(size_ - position_));
    bytes.resize(static_cast<std::size_t>(read(bytes)));
    if (whole) {
        check(crc32(0, bytes));
    }
    return bytes;
}

void RangeReader::verify(const std::stop_token& stop) {
    if (!expectedSum_) {
        return;
    }
    seek(0);
    Bytes piece(std::size_t{256} << 10);
    std::uint32_t sum = 0;
    while (const std::int64_t count = read(piece)) {
        if (stop.stop_requested()) {
            // A sum of only some pieces would look like damage, so it is not checked.
            return;
        }
        sum = crc32(sum, std::span(piece).first(static_cast<std::size_t>(count)));
    }
    check(sum);
}

void RangeReader::check(std::uint32_t sum) const {
    if (expectedSum_ && sum != *expectedSum_) {
        throw ReadError(
            fmt::format("its data is damaged: its CRC-32 is {:08x}, where it should be {:08x}", sum,
                        *expectedSum_));
    }
}

void RangeReader::seek(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, size_);
    file_.pubseekpos(start_ + position_);
}

}  // namespace engine::video
