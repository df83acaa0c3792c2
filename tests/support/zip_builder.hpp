#pragma once

#include <zlib.h>

#include <map>

#include "engine/net/binary_io.hpp"

namespace testing_support {

/// Raw deflate is what zlib makes, less its header and its checksum.
inline std::string deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, engine::bytesOf(text).data(),
             text.size());
    return packed.substr(2, size - 6);
}

inline std::string zipFile(const std::map<std::string, std::string>& files,
                           std::uint16_t method = 0, const std::string& comment = "") {
    using engine::bytesOf;
    using Short = std::uint16_t;
    engine::BinaryWriter out;
    engine::BinaryWriter directory;
    for (const auto& [name, content] : files) {
        const std::string data = method == Z_DEFLATED ? deflated(content) : content;
        engine::BinaryWriter fields;
        fields.write<Short>(20).write<Short>(0).write(method).write(0).write(0);
        fields.write<int>(data.size())
            .write<int>(content.size())
            .write<Short>(name.size())
            .write<Short>(0);
        directory.write(0x02014b50).write<Short>(20).writeBytes(fields.bytes());
        directory.writeBytes(engine::Bytes(10)).write<int>(out.size()).writeBytes(bytesOf(name));
        out.write(0x04034b50).writeBytes(fields.bytes()).writeBytes(bytesOf(name + data));
    }
    const std::size_t directoryStart = out.size();
    out.writeBytes(directory.bytes()).write(0x06054b50).write(0);
    out.write<Short>(files.size()).write<Short>(files.size()).write<int>(directory.size());
    out.write<int>(directoryStart).write<Short>(comment.size()).writeBytes(bytesOf(comment));
    return std::string(engine::textOf(out.bytes()));
}

}  // namespace testing_support

using testing_support::zipFile;
