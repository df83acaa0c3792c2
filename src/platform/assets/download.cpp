/*
 * Polled downloads whose request is sent while the object is constructed. The isDone call that
 * finds the request finished passes the answer to accept, turns a failure into error text and
 * drops the request, so later calls just return true. A bundle with a hash first looks for a kept
 * copy; if that decodes, no request is made and the download is done from the start.
 */
#include "platform/assets/download.hpp"

#include <fmt/format.h>

#include "engine/runtime/files.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon::Norvak::Loading {

bool Download::isDone() {
    if (request_ && request_->isDone()) {
        error_ = request_->error().empty() ? "" : url_ + ": " + request_->error();
        try {
            if (error_.empty()) {
                accept(*request_);
            }
        } catch (const std::exception& failure) {
            error_ = url_ + ": " + failure.what();
        }
        request_.reset();
    }
    return !request_;
}

FileDownload::FileDownload(std::string url, std::filesystem::path target)
    : Download(std::move(url)), target_(std::move(target)) {
    send();
}

void FileDownload::accept(const engine::WebRequest& answer) {
    // The file is kept for good, and has no checksum that would show a loss later.
    if (!answer.isKnownToBeWhole()) {
        throw engine::ReadError("the server did not tell where the file ends");
    }
    engine::files::writeAtomically(target_, engine::textOf(answer.bytes()));
}

BundleDownload::BundleDownload(std::string url, std::optional<std::uint32_t> hash)
    : Download(std::move(url)), hash_(hash) {
    if (!readFromCache()) {
        send();
    }
}

void BundleDownload::accept(const engine::WebRequest& answer) {
    // Decoding comes first, because it throws on a bad or mismatched answer and nothing is then
    // kept.
    decode(answer.bytes());
    if (hash_) {
        DataListThread::AddAction([file = cacheFile(), content = answer.text()] {
            engine::files::writeAtomically(file, content);
        });
    }
}

// Serves both the network answer and the kept copy. A wrong checksum in the first ends as the
// download's error; in the second it is caught by readFromCache and leads to a fetch.
void BundleDownload::decode(engine::ByteView bytes) {
    pack = engine::Pack::decode(bytes);
    if (hash_ && pack.checksum() != *hash_) {
        throw engine::ReadError("the bundle is of another version");
    }
}

bool BundleDownload::readFromCache() {
    if (!hash_) {
        return false;
    }
    // What was kept is a download's answer, so it can hold no more.
    const engine::files::Reading cached =
        engine::files::readUpTo(cacheFile(), engine::WebRequest::defaultSizeLimit);
    try {
        if (cached.oversized) {
            throw engine::ReadError(fmt::format("it holds {} bytes, and a download no more than {}",
                                                *cached.oversized,
                                                engine::WebRequest::defaultSizeLimit));
        }
        if (cached.bytes) {
            decode(engine::bytesOf(*cached.bytes));
        }
        return cached.bytes.has_value();
    } catch (const engine::ReadError& error) {
        engine::log::warning("{}: {}; it is fetched again", cacheFile().string(), error.what());
        return false;
    }
}

// The name comes from the url alone, without the hash, so a newer version under the same url
// replaces the older file.
std::filesystem::path BundleDownload::cacheFile() const {
    return engine::files::dataDir() / "BundleCache" / engine::escapeUrl(url());
}

}  // namespace quillon::Norvak::Loading
