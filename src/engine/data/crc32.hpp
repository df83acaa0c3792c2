#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// The CRC-32 of packs and bundles (the reflected polynomial 0xEDB88320), continued from `crc`,
/// the sum of the bytes before these (0 for none): summing a file in pieces gives the sum of the
/// whole.
///
/// Folds by carry-less multiplication where the processor has it, which is several times quicker
/// than zlib's tables; short runs, the ends of long ones and other processors go to zlib.
std::uint32_t crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace engine
