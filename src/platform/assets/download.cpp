#include "platform/assets/download.hpp"

#include "engine/runtime/files.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon::Norvak::Loading {

bool Download::isDone() {
    if (request_ && request_->isDone()) {
        error_ = request_->error();
        try {
            if (error_.empty()) {
                accept(request_->bytes());
            }
        } catch (const std::exception& failure) {
            error_ = failure.what();
        }
        request_.reset();
    }
    return !request_;
}

FileDownload::FileDownload(std::string url, std::filesystem::path target)
    : Download(std::move(url)), target_(std::move(target)) {
    send();
}

void FileDownload::accept(engine::ByteView bytes) {
    engine::files::writeAtomically(target_, engine::textOf(bytes));
}

BundleDownload::BundleDownload(std::string url, std::optional<std::uint32_t> hash)
    : Download(std::move(url)), hash_(hash) {
    if (!readFromCache()) {
        send();
    }
}

void BundleDownload::accept(engine::ByteView bytes) {
    decode(bytes);
    if (hash_) {
        DataListThread::AddAction(
            [file = cacheFile(), content = std::string(engine::textOf(bytes))] {
                engine::files::writeAtomically(file, content);
            });
    }
}

void BundleDownload::decode(engine::ByteView bytes) {
    pack = engine::Pack::decode(bytes);
    if (hash_ && pack.checksum() != *hash_) {
        throw engine::ReadError("the bundle is of another version");
    }
}

bool BundleDownload::readFromCache() {
    const auto cached = hash_ ? engine::files::read(cacheFile()) : std::nullopt;
    try {
        if (cached) {
            decode(engine::bytesOf(*cached));
        }
        return cached.has_value();
    } catch (const engine::ReadError&) {
        return false;
    }
}

std::filesystem::path BundleDownload::cacheFile() const {
    return engine::files::dataDir() / "BundleCache" / engine::escapeUrl(url());
}

}  // namespace quillon::Norvak::Loading
