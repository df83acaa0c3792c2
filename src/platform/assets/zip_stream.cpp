#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/assets/zip_file.hpp"

namespace quillon::Norvak {

namespace {

constexpr int methodStored = 0;
constexpr int methodDeflate = 8;
constexpr std::size_t bufferSize = 16 * 1024;

/// Decompresses raw deflate data as it is read. Damaged data ends the stream early.
class InflatingBuffer : public std::streambuf {
public:
    explicit InflatingBuffer(std::unique_ptr<std::streambuf> source) : source_(std::move(source)) {
        inflateInit2(&inflater_, -MAX_WBITS);
    }
    ~InflatingBuffer() override { inflateEnd(&inflater_); }

private:
    int_type underflow() override {
        inflater_.next_out = reinterpret_cast<Bytef*>(output_.data());
        inflater_.avail_out = bufferSize;
        int status = Z_OK;
        while (status == Z_OK && inflater_.avail_out == bufferSize) {
            if (inflater_.avail_in == 0) {
                inflater_.next_in = reinterpret_cast<Bytef*>(input_.data());
                inflater_.avail_in = static_cast<uInt>(source_->sgetn(input_.data(), bufferSize));
            }
            status = inflate(&inflater_, Z_NO_FLUSH);
        }
        setg(output_.data(), output_.data(), output_.data() + (bufferSize - inflater_.avail_out));
        return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

    pos_type seekpos(pos_type position, std::ios::openmode) override {
        if (position != pos_type(0)) {
            return {off_type(-1)};
        }
        inflateReset(&inflater_);
        inflater_.avail_in = 0;
        setg(nullptr, nullptr, nullptr);
        return source_->pubseekpos(0);
    }

    std::unique_ptr<std::streambuf> source_;
    z_stream inflater_{};
    std::array<char, bufferSize> input_{};
    std::array<char, bufferSize> output_{};
};

class OwningStream : public std::istream {
public:
    explicit OwningStream(std::unique_ptr<std::streambuf> buffer)
        : std::istream(buffer.get()), buffer_(std::move(buffer)) {}

private:
    std::unique_ptr<std::streambuf> buffer_;
};

}  // namespace

/// A read-only window onto the bytes of one entry. Outside the window there is nothing to read.
class ZipFile::StreamDecorator : public std::streambuf {
public:
    explicit StreamDecorator(const Entry& entry) : offset_(entry.offset), length_(entry.length) {
        if (!file_.open(entry.zipFile->FilePath(), std::ios::in | std::ios::binary)) {
            throw ZipError("cannot open " + entry.zipFile->FilePath());
        }
    }

private:
    int_type underflow() override {
        if (next_ < 0 || next_ >= length_) {
            return traits_type::eof();
        }
        file_.pubseekpos(offset_ + next_);
        const std::streamsize count =
            file_.sgetn(buffer_.data(), std::min(length_ - next_, std::int64_t{bufferSize}));
        next_ += count;
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        return count == 0 ? traits_type::eof() : traits_type::to_int_type(buffer_[0]);
    }

    pos_type seekoff(off_type distance, std::ios::seekdir origin,
                     std::ios::openmode mode) override {
        if (origin == std::ios::cur) {
            distance += next_ - (egptr() - gptr());
        } else if (origin == std::ios::end) {
            distance += length_;
        }
        return seekpos(distance, mode);
    }

    pos_type seekpos(pos_type position, std::ios::openmode) override {
        next_ = position;
        setg(nullptr, nullptr, nullptr);
        return position;
    }

    std::filebuf file_;
    std::int64_t offset_;
    std::int64_t length_;
    std::int64_t next_ = 0;  ///< In the window: the first byte that is not in the buffer yet.
    std::array<char, bufferSize> buffer_{};
};

std::unique_ptr<std::istream> ZipFile::Entry::OpenStream() const {
    if (compression != methodStored && compression != methodDeflate) {
        throw ZipError("Norvak.ZipFile class does not supported compression type: " +
                       std::to_string(compression));
    }
    std::unique_ptr<std::streambuf> data = std::make_unique<StreamDecorator>(*this);
    if (compression == methodDeflate) {
        data = std::make_unique<InflatingBuffer>(std::move(data));
    }
    return std::make_unique<OwningStream>(std::move(data));
}

}  // namespace quillon::Norvak
