#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/binary_io.hpp"

namespace engine {

/// Fetches one HTTP or HTTPS address in the background. Destroying it gives up the transfer.
class WebRequest {
public:
    /// Held in memory whole, so a server that never stops cannot fill it.
    static constexpr std::size_t defaultSizeLimit = std::size_t{256} << 20;

    /// The least a transfer must keep up, so that a server that trickles cannot hold one for
    /// ever. By the time `allowance` and one second for every `slowestRate` bytes that have
    /// arrived have passed, the answer must be whole. A real slow line averages far more than
    /// the default rate (16 kbit/s). Whatever the pace, no transfer takes longer than `longest`
    /// in all: an hour, in which a line of 600 kbit/s brings the largest answer allowed, and any
    /// line brings a bundle of the game's, which are kilobytes.
    struct Pace {
        std::chrono::milliseconds allowance{60'000};
        std::size_t slowestRate = 2048;  ///< Bytes a second.
        std::chrono::milliseconds longest{3'600'000};
    };

    /// A longer answer, or a slower one, is an error.
    explicit WebRequest(std::string url, std::size_t sizeLimit = defaultSizeLimit);
    WebRequest(std::string url, std::size_t sizeLimit, Pace pace);

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }

    /// From 0 to 1. It stays 0 while the server has not told the size.
    float progress() const { return progress_; }

    /// Empty until done, and after a success. An HTTP error status is an error.
    std::string error() const { return done_ ? error_ : std::string(); }

    /// Empty until done, and after an error.
    ByteView bytes() const { return done_ ? ByteView(body_) : ByteView(); }
    std::string text() const { return std::string(textOf(bytes())); }
    /// False for an answer that only the closing of the connection ended, which may have cut it.
    bool isKnownToBeWhole() const { return done_ && whole_; }

private:
    void transfer(const std::stop_token& stop);

    std::string url_;
    std::size_t sizeLimit_;
    Pace pace_;
    std::string error_;
    Bytes body_;
    bool whole_ = false;
    std::atomic<float> progress_ = 0.0f;
    std::atomic<bool> done_ = false;
    std::jthread worker_;
};

/// Percent-encodes everything but letters, digits and "-._~".
std::string escapeUrl(std::string_view text);
std::string unescapeUrl(std::string_view text);

/// Whether any network interface is up.
bool isNetworkReachable();

}  // namespace engine
