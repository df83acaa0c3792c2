#include "engine/net/tcp_client.hpp"

#include <fmt/format.h>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <future>
#include <thread>

#include "engine/net/host_name.hpp"

namespace engine {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

/// How long an abort may go unnoticed.
constexpr std::chrono::milliseconds pollInterval{20};

/// A name look-up cannot be interrupted, so it runs on a thread that nobody waits for.
std::future<tcp::resolver::results_type> lookUp(const std::string& host, int port) {
    std::packaged_task task([host, port] {
        asio::io_context context;
        return tcp::resolver(context).resolve(resolvableHost(host), std::to_string(port));
    });
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    return result;
}

}  // namespace

struct TcpClient::Connection {
    asio::io_context context;
    tcp::socket socket{context};
    std::optional<std::chrono::milliseconds> timeout;
    std::size_t answerLimit = defaultAnswerLimit;
    std::size_t answered = 0;
    std::atomic<bool> aborted = false;

    bool shouldGiveUp(Clock::time_point start) const {
        return aborted || (timeout && Clock::now() - start > *timeout);
    }

    /// Starts an asynchronous operation and waits for its end, its time-out or an abort.
    template <class Start>
    void await(Start start) {
        std::optional<asio::error_code> result;
        start([&result](asio::error_code error, auto&&) { result = error; });
        context.restart();
        for (const auto begun = Clock::now(); !result; context.run_for(pollInterval)) {
            if (shouldGiveUp(begun)) {
                asio::error_code ignored;
                socket.close(ignored);
                context.run();
                throw ReadError(aborted ? "connection aborted" : "connection timed out");
            }
        }
        if (*result) {
            throw asio::system_error(*result);
        }
    }
};

TcpClient::TcpClient() : connection_(std::make_unique<Connection>()) {}

TcpClient::~TcpClient() = default;

void TcpClient::connect(const std::string& host, int port,
                        std::optional<std::chrono::milliseconds> timeout) {
    close();
    connection_->answered = 0;
    if (host.empty()) {
        throw std::invalid_argument("no address to connect to");
    }
    connection_->timeout = timeout;
    auto lookup = lookUp(host, port);
    const auto begun = Clock::now();
    while (lookup.wait_for(pollInterval) != std::future_status::ready) {
        if (connection_->shouldGiveUp(begun)) {
            throw ReadError("gave up looking for " + host);
        }
    }
    const auto addresses = lookup.get();
    connection_->await(
        [&](auto done) { asio::async_connect(connection_->socket, addresses, done); });
}

void TcpClient::send(ByteView bytes) {
    connection_->answered = 0;
    connection_->await([&](auto done) {
        asio::async_write(connection_->socket, asio::buffer(bytes.data(), bytes.size()), done);
    });
}

void TcpClient::readInto(std::span<std::uint8_t> destination) {
    const std::size_t limit = connection_->answerLimit;
    if (destination.size() > limit - std::min(connection_->answered, limit)) {
        throw ReadError(fmt::format("the answer is longer than {} bytes", limit));
    }
    connection_->answered += destination.size();
    connection_->await([&](auto done) {
        asio::async_read(connection_->socket, asio::buffer(destination.data(), destination.size()),
                         done);
    });
}

void TcpClient::limitAnswers(std::size_t bytes) {
    connection_->answerLimit = bytes;
}

void TcpClient::close() {
    asio::error_code ignored;
    connection_->socket.close(ignored);
}

void TcpClient::abort() {
    connection_->aborted = true;
}

}  // namespace engine
