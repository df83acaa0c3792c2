/*
 * Reads and writes numbers, raw bytes and length-prefixed strings. A reader has to supply just
 * readInto, on which readBytes and readString are built; MemoryReader serves it from a span by way
 * of take. BinaryWriter appends to a vector, and its string prefix must stay in step with the loop
 * in readString.
 */
#include "engine/net/binary_io.hpp"

#include <algorithm>
#include <cstring>

#include "engine/runtime/log.hpp"

namespace engine {

namespace {

constexpr std::int64_t readChunk = 64 * 1024;
constexpr int groupBits = 7;
constexpr std::uint8_t groupMask = 0x7F;
constexpr std::uint8_t moreGroups = 0x80;

}  // namespace

ReadError::ReadError(std::string_view message) : std::runtime_error(log::carried(message)) {}

Bytes BinaryReader::readBytes(std::int64_t count) {
    if (count < 0) {
        throw ReadError("negative byte count");
    }
    Bytes bytes;
    while (count > 0) {
        const auto chunk = static_cast<std::size_t>(std::min(count, readChunk));
        // Each step is at most 64 KiB: a count of 100000 is read as 65536 and then 34464 bytes.
        bytes.resize(bytes.size() + chunk);
        readInto(std::span(bytes).last(chunk));
        count -= static_cast<std::int64_t>(chunk);
    }
    return bytes;
}

std::string BinaryReader::readString() {
    std::int64_t length = 0;
    // Shifts of 0 to 28 allow five groups; a fifth that still announces another is refused. Five
    // groups make 35 bits, hence the 64-bit length.
    for (int shift = 0; shift < 32; shift += groupBits) {
        const auto group = read<std::uint8_t>();
        length |= static_cast<std::int64_t>(group & groupMask) << shift;
        if ((group & moreGroups) == 0) {
            return std::string(textOf(readBytes(length)));
        }
    }
    throw ReadError("malformed string length");
}

void MemoryReader::readInto(std::span<std::uint8_t> destination) {
    std::ranges::copy(take(std::ssize(destination)), destination.begin());
}

ByteView MemoryReader::take(std::int64_t count) {
    // The check comes before the position moves, so a failed take leaves the reader where it was.
    if (count < 0 || static_cast<std::size_t>(count) > remaining()) {
        throw ReadError("unable to read beyond the end of the data");
    }
    const ByteView taken = bytes_.subspan(position_, static_cast<std::size_t>(count));
    position_ += taken.size();
    return taken;
}

BinaryWriter& BinaryWriter::writeBytes(ByteView bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

BinaryWriter& BinaryWriter::writeString(std::string_view text) {
    std::size_t length = text.size();
    for (; length > groupMask; length >>= groupBits) {
        // The cast keeps the low eight bits: 300 goes out as 0xAC, then 0x02.
        write(static_cast<std::uint8_t>(length | moreGroups));
    }
    write(static_cast<std::uint8_t>(length));
    return writeBytes(bytesOf(text));
}

void BinaryWriter::overwrite(std::size_t position, std::int32_t value) {
    // Replaces bytes already written and never grows the buffer.
    if (position + sizeof value > bytes_.size()) {
        throw std::out_of_range("overwriting beyond what was written");
    }
    std::memcpy(bytes_.data() + position, &value, sizeof value);
}

}  // namespace engine
