#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <span>

#include <fmt/format.h>

#include "engine/data/crc32.hpp"
#include "platform/assets/zip_file.hpp"

namespace quillon::Norvak {

namespace {

constexpr std::size_t bufferSize = 16 * 1024;

std::span<const std::uint8_t> bytesOf(const char* data, std::int64_t count) {
    return {reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(count)};
}

/// Sums what a stream hands on of an entry, from the entry's start and in order, to tell at its
/// end whether that was the entry that the directory describes. A stream that has jumped is
/// summed again from its next rewind.
class EntrySum {
public:
    explicit EntrySum(const ZipFile::Entry& entry)
        : where_(entry.where()), expected_(entry.crc32), size_(entry.uncompressedsize) {}

    /// `bytes` begin at `position` in the entry.
    void add(std::int64_t position, std::span<const std::uint8_t> bytes) {
        if (position == 0) {
            sum_ = 0;
            summed_ = 0;
        }
        if (position != summed_) {
            summed_ = -1;
            return;
        }
        sum_ = engine::crc32(sum_, bytes);
        summed_ += std::ssize(bytes);
    }

    bool complete() const { return summed_ == size_; }

    /// Throws unless the whole entry has passed with the right sum.
    void check() const {
        if (sum_ != expected_) {
            throw failure(
                fmt::format("its data is damaged: its CRC-32 is {:08x}, where the "
                            "directory gives {:08x}",
                            sum_, expected_));
        }
    }

    ZipError failure(std::string_view reason) const {
        return ZipError(fmt::format("{}: {}", where_, reason));
    }

    std::int64_t size() const { return size_; }

private:
    std::string where_;
    std::uint32_t expected_;
    std::int64_t size_;
    std::uint32_t sum_ = 0;
    std::int64_t summed_ = 0;  ///< -1 once the stream has jumped.
};

/// A stream buffer that checks what it gives, and tells its first failure again to every later
/// read. Reads of a buffer's size or more go straight to the reader's memory.
class CheckingBuffer : public std::streambuf {
protected:
    template <class Work>
    std::int64_t guarded(Work work) {
        if (failure_) {
            throw *failure_;
        }
        try {
            return work();
        } catch (const ZipError& error) {
            failure_ = error;
            throw;
        }
    }

    /// `produce` (into, capacity) answers how many bytes it has put there, 0 at the end.
    template <class Produce>
    std::streamsize readInto(char* into, std::streamsize count, Produce produce) {
        const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), count);
        std::copy_n(gptr(), buffered, into);
        gbump(static_cast<int>(buffered));
        std::streamsize given = buffered;
        while (count - given >= std::streamsize{bufferSize}) {
            const std::int64_t produced =
                guarded([&] { return produce(into + given, count - given); });
            if (produced == 0) {
                return given;
            }
            given += produced;
        }
        return given + (given < count ? std::streambuf::xsgetn(into + given, count - given) : 0);
    }

private:
    std::optional<ZipError> failure_;
};

/// Decompresses raw deflate data as it is read, and checks it: damaged data, data that ends too
/// soon or goes on too long, and a wrong sum throw `ZipError` in place of the bytes. It never
/// inflates more than one byte past the entry's declared size, which the archive has already
/// held to the ceiling.
class InflatingBuffer : public CheckingBuffer {
public:
    InflatingBuffer(std::unique_ptr<std::streambuf> source, const ZipFile::Entry& entry)
        : source_(std::move(source)), sum_(entry), packedSize_(entry.length) {
        if (inflateInit2(&inflater_, -MAX_WBITS) != Z_OK) {
            throw sum_.failure("it cannot be inflated: out of memory");
        }
    }
    ~InflatingBuffer() override { inflateEnd(&inflater_); }

private:
    int_type underflow() override {
        const std::int64_t produced =
            guarded([this] { return inflateSome(output_.data(), bufferSize); });
        setg(output_.data(), output_.data(), output_.data() + produced);
        return produced == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

    std::streamsize xsgetn(char* into, std::streamsize count) override {
        return readInto(into, count, [this](char* out, std::int64_t capacity) {
            return inflateSome(out, capacity);
        });
    }

    std::int64_t inflateSome(char* out, std::int64_t capacity) {
        if (ended_) {
            return 0;
        }
        const std::int64_t before = static_cast<std::int64_t>(inflater_.total_out);
        // One byte past the declared size is enough to show that the directory is wrong.
        const auto room = static_cast<uInt>(std::min(capacity, sum_.size() - before + 1));
        inflater_.next_out = reinterpret_cast<Bytef*>(out);
        inflater_.avail_out = room;
        int status = Z_OK;
        while (status == Z_OK && inflater_.avail_out == room) {
            if (inflater_.avail_in == 0) {
                inflater_.next_in = reinterpret_cast<Bytef*>(input_.data());
                inflater_.avail_in = static_cast<uInt>(source_->sgetn(input_.data(), bufferSize));
            }
            const bool sourceEnded = inflater_.avail_in == 0;
            status = inflate(&inflater_, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR && sourceEnded) {
                throw sum_.failure(fmt::format(
                    "it is cut short: its {} compressed bytes end before its deflated data does",
                    packedSize_));
            }
        }
        if (status != Z_OK && status != Z_STREAM_END) {
            throw sum_.failure(fmt::format("its compressed data is damaged ({})",
                                           inflater_.msg ? inflater_.msg : zError(status)));
        }
        const std::int64_t produced = room - inflater_.avail_out;
        if (before + produced > sum_.size()) {
            throw sum_.failure(fmt::format(
                "it inflates to more than the {} bytes that the directory gives", sum_.size()));
        }
        sum_.add(before, bytesOf(out, produced));
        if (status == Z_STREAM_END) {
            finish();
        }
        return produced;
    }

    void finish() {
        ended_ = true;
        const auto inflated = static_cast<std::int64_t>(inflater_.total_out);
        if (inflated != sum_.size()) {
            throw sum_.failure(fmt::format("it inflates to {} bytes, where the directory gives {}",
                                           inflated, sum_.size()));
        }
        const auto packed = static_cast<std::int64_t>(inflater_.total_in);
        if (packed != packedSize_) {
            throw sum_.failure(
                fmt::format("its deflated data ends after {} bytes, where the directory gives {}",
                            packed, packedSize_));
        }
        sum_.check();
    }

    pos_type seekoff(off_type distance, std::ios::seekdir origin,
                     std::ios::openmode mode) override {
        return origin == std::ios::beg ? seekpos(distance, mode) : pos_type(off_type(-1));
    }

    pos_type seekpos(pos_type position, std::ios::openmode) override {
        if (position != pos_type(0)) {
            return {off_type(-1)};
        }
        inflateReset(&inflater_);
        inflater_.avail_in = 0;
        ended_ = false;
        setg(nullptr, nullptr, nullptr);
        return source_->pubseekpos(0);
    }

    std::unique_ptr<std::streambuf> source_;
    EntrySum sum_;
    std::int64_t packedSize_;
    z_stream inflater_{};
    bool ended_ = false;
    std::array<char, bufferSize> input_{};
    std::array<char, bufferSize> output_{};
};

/// Throws what its buffer throws, so that a damaged entry cannot pass for a short one.
class OwningStream : public std::istream {
public:
    explicit OwningStream(std::unique_ptr<std::streambuf> buffer)
        : std::istream(buffer.get()), buffer_(std::move(buffer)) {
        exceptions(std::ios::badbit);
    }

private:
    std::unique_ptr<std::streambuf> buffer_;
};

}  // namespace

/// A read-only window onto the bytes of one entry. Outside the window there is nothing to read.
/// The bytes of a stored entry are checked against its sum when they have been read through.
class ZipFile::StreamDecorator : public CheckingBuffer {
public:
    explicit StreamDecorator(const Entry& entry)
        : where_(entry.where()), offset_(entry.offset), length_(entry.length) {
        if (!file_.open(entry.zipFile->FilePath(), std::ios::in | std::ios::binary)) {
            throw ZipError(where_ + ": the archive cannot be opened");
        }
        if (entry.compression == stored) {
            sum_.emplace(entry);
        }
    }

private:
    int_type underflow() override {
        const std::int64_t count = guarded([this] { return fill(buffer_.data(), bufferSize); });
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        return count == 0 ? traits_type::eof() : traits_type::to_int_type(buffer_[0]);
    }

    std::streamsize xsgetn(char* into, std::streamsize count) override {
        return readInto(into, count,
                        [this](char* out, std::int64_t capacity) { return fill(out, capacity); });
    }

    /// Reads what there is of the window from `next_` on, up to `capacity` bytes.
    std::int64_t fill(char* into, std::int64_t capacity) {
        if (next_ < 0 || next_ >= length_) {
            if (next_ == length_) {
                checkSum();
            }
            return 0;
        }
        if (filePosition_ != offset_ + next_) {
            filePosition_ = file_.pubseekpos(offset_ + next_);
        }
        const std::int64_t wanted = std::min(length_ - next_, capacity);
        const std::int64_t count = file_.sgetn(into, wanted);
        filePosition_ += count;
        if (count < wanted) {
            throw ZipError(
                fmt::format("{}: it is cut short: the archive ends {} bytes into its {} bytes",
                            where_, next_ + count, length_));
        }
        if (sum_) {
            sum_->add(next_, bytesOf(into, count));
        }
        next_ += count;
        if (next_ == length_) {
            checkSum();
        }
        return count;
    }

    void checkSum() const {
        if (sum_ && sum_->complete()) {
            sum_->check();
        }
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
    std::string where_;
    std::int64_t offset_;
    std::int64_t length_;
    std::int64_t next_ = 0;  ///< In the window: the first byte that is not in the buffer yet.
    std::int64_t filePosition_ = -1;  ///< Where the file is, so as not to seek where it is.
    /// Only for a stored entry: a deflated one is summed as it inflates.
    std::optional<EntrySum> sum_;
    std::array<char, bufferSize> buffer_{};
};

std::unique_ptr<std::istream> ZipFile::Entry::OpenStream() const {
    if (!fault.empty()) {
        throw ZipError(fault);
    }
    if (compression != stored && compression != deflated) {
        throw ZipError(where() + ": Norvak.ZipFile class does not supported compression type: " +
                       std::to_string(compression));
    }
    std::unique_ptr<std::streambuf> data = std::make_unique<StreamDecorator>(*this);
    if (compression == deflated) {
        data = std::make_unique<InflatingBuffer>(std::move(data), *this);
    }
    return std::make_unique<OwningStream>(std::move(data));
}

}  // namespace quillon::Norvak
