/*
 * Walks the chunks of a PNG from its signature to its end chunk, gathering the size and the texts
 * on the way, and throws if the walk breaks off. Checksums are stepped over, not compared.
 */
#include "engine/render/backend/png_header.hpp"

#include <cstdint>
#include <stdexcept>

namespace engine::backend {
namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t wordSize = 4;
/// The length, the kind and the checksum.
constexpr std::size_t chunkFraming = 3 * wordSize;
constexpr std::uint32_t largestSide = 16384;

std::uint32_t bigEndianWord(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, wordSize)) {
        // The cast keeps bytes from 0x80 up from being sign-extended over the higher ones.
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

int readSide(std::string_view bytes) {
    const std::uint32_t side = bigEndianWord(bytes);
    if (side > largestSide) {
        throw std::runtime_error("the picture is too large");
    }
    return static_cast<int>(side);
}

}  // namespace

PngHeader PngHeader::read(std::string_view file) {
    if (!file.starts_with(signature)) {
        throw std::runtime_error("not a PNG picture");
    }
    file.remove_prefix(signature.size());
    PngHeader header;
    // The framing is checked first, so the subtraction cannot wrap. A chunk with 13 bytes of data
    // needs 25 left.
    while (file.size() >= chunkFraming && bigEndianWord(file) <= file.size() - chunkFraming) {
        const std::string_view kind = file.substr(wordSize, wordSize);
        const std::string_view data = file.substr(2 * wordSize, bigEndianWord(file));
        if (kind == "IHDR" && data.size() >= 2 * wordSize) {
            header.width = readSide(data);
            header.height = readSide(data.substr(wordSize));
        } else if (const std::size_t end = data.find('\0'); kind == "tEXt" && end != data.npos) {
            // Of several texts with the same key, the first is kept.
            header.texts.emplace(data.substr(0, end), data.substr(end + 1));
        } else if (kind == "IEND" && header.width > 0 && header.height > 0) {
            // An end chunk without a size seen before it does not count, and the walk ends in the
            // throw below.
            return header;
        }
        file.remove_prefix(chunkFraming + data.size());
    }
    throw std::runtime_error("the PNG picture is damaged");
}

}  // namespace engine::backend
