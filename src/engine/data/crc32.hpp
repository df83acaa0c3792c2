#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// The CRC-32 of packs and bundles (the reflected polynomial 0xEDB88320), continued from `crc`,
/// the sum of the bytes before these (0 for none): summing a file in pieces gives the sum of the
/// whole.
///
/// Uses carry-less multiplication where the processor has it, and tables elsewhere; both give the
/// same sums.
std::uint32_t crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

namespace detail {
/// The table path alone, so that tests can hold the two to each other on any processor.
std::uint32_t crc32ByTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
}  // namespace detail

}  // namespace engine
