#pragma once

#include <filesystem>
#include <optional>

#include "engine/data/pack.hpp"
#include "engine/net/web_request.hpp"

namespace quillon::Norvak::Loading {

/// One attempt to fetch a file. It is polled.
class Download {
public:
    virtual ~Download() = default;

    bool isDone();
    float progress() const { return request_ ? request_->progress() : 1.0f; }
    const std::string& url() const { return url_; }
    /// Empty after a success.
    const std::string& error() const { return error_; }

protected:
    explicit Download(std::string url) : url_(std::move(url)) {}

    /// One that is never sent is done at once.
    void send() { request_.emplace(url_); }

private:
    /// Takes what has arrived. What it throws becomes the download's error.
    virtual void accept(const engine::WebRequest& answer) = 0;

    std::string url_;
    std::string error_;
    std::optional<engine::WebRequest> request_;
};

/// Fetches into a local file, which appears whole or not at all.
class FileDownload : public Download {
public:
    FileDownload(std::string url, std::filesystem::path target);

private:
    void accept(const engine::WebRequest& answer) override;

    std::filesystem::path target_;
};

/// Fetches a bundle. With a hash, it must be that very version, and is kept for later runs.
class BundleDownload : public Download {
public:
    BundleDownload(std::string url, std::optional<std::uint32_t> hash);

    engine::Pack pack;

private:
    void accept(const engine::WebRequest& answer) override;
    void decode(engine::ByteView bytes);
    bool readFromCache();
    std::filesystem::path cacheFile() const;

    std::optional<std::uint32_t> hash_;
};

}  // namespace quillon::Norvak::Loading
