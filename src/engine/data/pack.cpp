/*
 * Writes and reads an archive of named files: a signature, a checksum of all that follows it, then
 * a count and each file's name, size and content. `Pack` holds every content in memory.
 * `PackFile::open` instead goes through the file once, checking the sum and noting where each
 * content lies, and its entries later fetch their bytes from the same open handle. Both readers
 * share `readFiles`, so they accept the same list.
 */
#include "engine/data/pack.hpp"

#include <array>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "engine/data/crc32.hpp"
#include "engine/runtime/files.hpp"

namespace engine {

namespace {

constexpr std::string_view signature = "QPK1";

std::uint32_t crcOf(ByteView bytes) {
    return crc32(0, bytes);
}

/// Walks the list of files, handing each name and size to `onFile`, which must consume the content
/// and answer whether the name is new. The format cannot hold a name twice.
template <class OnFile>
void readFiles(BinaryReader& in, OnFile onFile) {
    // The size is read before `onFile` runs, so the reader stands at the first byte of the
    // content. If `onFile` consumed more or less than `size`, the next name would be read from the
    // wrong place.
    for (auto left = in.read<std::uint32_t>(); left > 0; --left) {
        std::string name = in.readString();
        const auto size = in.read<std::uint32_t>();
        if (!onFile(name, size)) {
            throw ReadError("the pack holds " + name + " twice");
        }
    }
}

/// Reads a file front to back, summing what passes.
class CheckedFileReader : public BinaryReader {
public:
    explicit CheckedFileReader(std::FILE* file) : file_(file) {}

    void readInto(std::span<std::uint8_t> destination) override {
        if (std::fread(destination.data(), 1, destination.size(), file_) != destination.size()) {
            throw ReadError("the pack is cut short");
        }
        crc_ = crc32(crc_, destination);
        position_ += static_cast<std::int64_t>(destination.size());
    }

    // Reads instead of seeking, because the skipped content must enter the sum too. It goes
    // through the buffer in pieces: 150000 bytes pass as 65536, 65536 and 18928.
    void skip(std::int64_t count) {
        while (count > 0) {
            const auto chunk = std::min<std::int64_t>(count, std::ssize(scratch_));
            readInto(std::span(scratch_).first(static_cast<std::size_t>(chunk)));
            count -= chunk;
        }
    }

    // Bytes after the last listed file belong to the sum as well, as they do in `Pack::decode`, so
    // anything appended to a pack changes it. `position_` is not moved on, so this comes last.
    void skipToEnd() {
        while (const std::size_t count = std::fread(scratch_.data(), 1, scratch_.size(), file_)) {
            crc_ = crc32(crc_, std::span(scratch_).first(count));
        }
    }

    // Leaves `position_` alone, since offsets count from the start of the file and not from where
    // the sum begins.
    void restartSum() { crc_ = 0; }
    std::uint32_t sum() const { return crc_; }
    std::int64_t position() const { return position_; }

private:
    std::FILE* file_;
    std::uint32_t crc_ = 0;
    std::int64_t position_ = 0;
    std::array<std::uint8_t, 64 * 1024> scratch_{};
};

// The part of a pack that the checksum covers, so it holds neither the signature nor the sum
// itself.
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
    // The sum has just been read, so `position` is past it and the rest of the bytes is the body.
    if (crc != crcOf(bytes.subspan(in.position()))) {
        throw ReadError("the pack is damaged");
    }
    Pack pack;
    readFiles(in, [&](const std::string& name, std::uint32_t size) {
        const ByteView content = in.take(size);
        // `try_emplace` keeps the first content under a repeated name and answers false, on which
        // `readFiles` throws.
        return pack.files.try_emplace(name, content.begin(), content.end()).second;
    });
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

// The same value that `encode` stores in the header; it encodes the whole body anew at each call.
std::uint32_t Pack::checksum() const {
    return crcOf(encodeFiles(*this));
}

const Bytes* Pack::find(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

std::optional<PackFile> PackFile::open(const std::filesystem::path& file) {
    if (files::isNoPlainFile(file)) {
        throw ReadError("it is not a regular file");
    }
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (!handle && errno != ENOENT) {
        // It is there, so another folder's file of that name must not stand in for it.
        throw ReadError(
            fmt::format("it cannot be opened ({})", std::generic_category().message(errno)));
    }
    if (!handle) {
        return std::nullopt;
    }
    PackFile pack(handle);
    CheckedFileReader in(handle);
    std::array<std::uint8_t, signature.size()> start{};
    in.readInto(start);
    if (textOf(start) != signature) {
        throw ReadError("not a pack");
    }
    const auto crc = in.read<std::uint32_t>();
    // The signature and the stored sum have passed through the reader by now and would otherwise
    // be counted in.
    in.restartSum();
    readFiles(in, [&](const std::string& name, std::uint32_t size) {
        // The position must be noted before `skip` moves it past the content.
        const bool isNew = pack.places_.try_emplace(name, Place{in.position(), size}).second;
        in.skip(size);
        return isNew;
    });
    in.skipToEnd();
    // Known only once the whole file has been read, so no pack is handed out before its sum has
    // matched.
    if (crc != in.sum()) {
        throw ReadError("the pack is damaged");
    }
    return pack;
}

std::optional<PackFile::Entry> PackFile::entry(const std::string& name) const {
    const auto place = places_.find(name);
    if (place == places_.end()) {
        return std::nullopt;
    }
    return Entry(file_, place->second.offset, place->second.size);
}

std::optional<Bytes> PackFile::read(const std::string& name) const {
    const std::optional<Entry> found = entry(name);
    if (!found) {
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(found->size()));
    found->read(0, bytes);
    return bytes;
}

void PackFile::Entry::read(std::int64_t position, std::span<std::uint8_t> into) const {
    // `position` counts from the start of this entry. In an entry of 10 bytes, 2 bytes at 8 can be
    // read and 3 cannot; an empty read at 10 passes.
    if (position < 0 || position + std::ssize(into) > size_) {
        throw ReadError("a read beyond the end of a packed file");
    }
    // Entries of one pack share the handle and its file position, so each read seeks first.
    if (fseeko(file_.get(), offset_ + position, SEEK_SET) != 0 ||
        std::fread(into.data(), 1, into.size(), file_.get()) != into.size()) {
        throw ReadError("the pack is cut short");
    }
}

}  // namespace engine
