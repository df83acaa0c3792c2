#include "engine/data/pack.hpp"

#include <zlib.h>

namespace engine {

namespace {

constexpr std::string_view signature = "QPK1";

std::uint32_t crcOf(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

Bytes encodeFiles(const Pack& pack) {
    BinaryWriter out;
    out.write(static_cast<std::uint32_t>(pack.files.size()));
    for (const auto& [name, content] : pack.files) {
        out.writeString(name).write(static_cast<std::uint32_t>(content.size())).writeBytes(content);
    }
    return out.bytes();
}

}  // namespace

Pack Pack::decode(ByteView bytes) {
    MemoryReader in(bytes);
    if (textOf(in.take(signature.size())) != signature) {
        throw ReadError("not a pack");
    }
    const auto crc = in.read<std::uint32_t>();
    if (crc != crcOf(bytes.subspan(in.position()))) {
        throw ReadError("the pack is damaged");
    }
    Pack pack;
    for (auto left = in.read<std::uint32_t>(); left > 0; --left) {
        std::string name = in.readString();
        const ByteView content = in.take(in.read<std::uint32_t>());
        pack.files[std::move(name)].assign(content.begin(), content.end());
    }
    return pack;
}

Bytes Pack::encode() const {
    const Bytes body = encodeFiles(*this);
    return BinaryWriter()
        .writeBytes(bytesOf(signature))
        .write(crcOf(body))
        .writeBytes(body)
        .bytes();
}

std::uint32_t Pack::checksum() const {
    return crcOf(encodeFiles(*this));
}

const Bytes* Pack::find(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

}  // namespace engine
