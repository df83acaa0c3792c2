#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie");

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view textOf(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The input ended early, or holds a length that cannot be right.
class ReadError : public std::runtime_error {
public:
    /// A 0 that a quoted name or line holds is kept, as `engine::log::carried` spells it.
    explicit ReadError(std::string_view message);
};

/// Reads little-endian values from some source of bytes. Every read is whole, or throws.
class BinaryReader {
public:
    virtual ~BinaryReader() = default;

    virtual void readInto(std::span<std::uint8_t> destination) = 0;

    template <class T>
        requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
    T read() {
        T value;
        readInto({reinterpret_cast<std::uint8_t*>(&value), sizeof value});
        return value;
    }

    /// Grows with the bytes that really arrive, so a false count cannot exhaust memory.
    Bytes readBytes(std::int64_t count);

    /// A byte count in groups of seven bits, low group first, then that much UTF-8.
    std::string readString();
};

/// Reads from memory that must outlive it.
class MemoryReader : public BinaryReader {
public:
    explicit MemoryReader(ByteView bytes) : bytes_(bytes) {}

    void readInto(std::span<std::uint8_t> destination) override;

    /// The next bytes, without a copy.
    ByteView take(std::int64_t count);

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    ByteView bytes_;
    std::size_t position_ = 0;
};

/// Collects little-endian values in memory, in the forms that `BinaryReader` reads.
class BinaryWriter {
public:
    template <class T>
        requires std::is_arithmetic_v<T>
    BinaryWriter& write(T value) {
        return writeBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    BinaryWriter& writeBytes(ByteView bytes);
    BinaryWriter& writeString(std::string_view text);

    /// Fills in a length that was not known when its place was written.
    void overwrite(std::size_t position, std::int32_t value);

    void clear() { bytes_.clear(); }
    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace engine
