#pragma once

#include <map>
#include <string>

#include "engine/net/binary_io.hpp"

namespace engine {

/// Named files kept as one: the format of asset bundles and of sound packages.
///
/// The bytes are "QPK1", a CRC-32 of all that follows, a count, and for each file its name, its
/// size and its content.
struct Pack {
    /// Throws `ReadError` when the bytes are foreign, cut short or damaged.
    static Pack decode(ByteView bytes);
    Bytes encode() const;

    /// Changes whenever a name or a content does.
    std::uint32_t checksum() const;

    const Bytes* find(const std::string& name) const;

    std::map<std::string, Bytes> files;
};

}  // namespace engine
