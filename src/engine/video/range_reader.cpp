#include "engine/video/range_reader.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

namespace engine::video {

RangeReader::RangeReader(const FileRange& range) : start_(std::max<std::int64_t>(range.offset, 0)) {
    if (!std::filesystem::is_regular_file(range.path) ||
        !file_.open(range.path, std::ios::in | std::ios::binary)) {
        throw ReadError("the file cannot be opened");
    }
    const std::int64_t end = file_.pubseekoff(0, std::ios::end);
    const std::int64_t available = std::max<std::int64_t>(end - start_, 0);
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
    Bytes bytes(static_cast<std::size_t>(size_ - position_));
    bytes.resize(static_cast<std::size_t>(read(bytes)));
    return bytes;
}

void RangeReader::seek(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, size_);
    file_.pubseekpos(start_ + position_);
}

}  // namespace engine::video
