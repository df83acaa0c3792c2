/*
 * Offers blocking TCP calls on top of asio's asynchronous ones, so that a wait can end at a
 * deadline or by an abort. connect looks the name up on a separate thread and then connects; it,
 * send and readInto each pass their operation to await, which runs the context in short slices.
 * connect and send start a new answer by renewing its deadline and byte count, and the reads that
 * follow share both. The abort flag is never cleared, so an aborted client cannot be used again.
 */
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
    // The task copies its arguments and has its own context, as it may outlive the caller.
    // Dropping the future of a packaged task does not block, unlike that of std::async.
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
    using Deadline = std::optional<Clock::time_point>;
    enum class Step { lookingUp, connecting, sending, answering };

    // Must stay ahead of the socket, which is built on it and has to be destroyed first.
    asio::io_context context;
    tcp::socket socket{context};
    std::string host;
    Timeouts timeouts;
    Deadline answerDeadline;
    std::size_t answerLimit = defaultAnswerLimit;
    std::size_t answered = 0;
    std::atomic<bool> aborted = false;

    static Deadline after(std::optional<std::chrono::milliseconds> timeout) {
        return timeout ? Deadline(Clock::now() + *timeout) : std::nullopt;
    }

    /// Throws once the deadline has passed or the connection was aborted.
    void check(const Deadline& deadline, Step step) const {
        // Tested before the deadline, so that a wait without one can still be ended.
        if (aborted) {
            throw ReadError("connection aborted");
        }
        if (!deadline || Clock::now() <= *deadline) {
            return;
        }
        switch (step) {
            case Step::lookingUp:
                throw ReadError(fmt::format("could not look up {} within {} ms", host,
                                            timeouts.connect->count()));
            case Step::connecting:
                throw ReadError(
                    fmt::format("no connection within {} ms", timeouts.connect->count()));
            case Step::sending:
                throw ReadError(fmt::format("could not send within {} ms", timeouts.send->count()));
            case Step::answering:
                throw ReadError(
                    fmt::format("no whole answer within {} ms", timeouts.answer->count()));
        }
    }

    /// Starts an asynchronous operation and waits for its end, its deadline or an abort.
    template <class Start>
    void await(Start start, const Deadline& deadline, Step step) {
        std::optional<asio::error_code> result;
        // The handler writes to a local of this call, so await must not leave before it has run.
        // Its second argument, an endpoint or a byte count, is not needed.
        start([&result](asio::error_code error, auto&&) { result = error; });
        // A context that has run out of work stays stopped; without this, run_for would return at
        // once and the loop would spin.
        context.restart();
        while (!result) {
            try {
                check(deadline, step);
            } catch (const ReadError&) {
                asio::error_code ignored;
                // Closing cancels the operation, and run then lets its handler finish. Without
                // both, the handler could later write to `result`, or the operation to the
                // caller's buffer, after they are gone.
                socket.close(ignored);
                context.run();
                throw;
            }
            // Returns early once the handler has run, so the interval delays just the notice of an
            // abort or a deadline.
            context.run_for(pollInterval);
        }
        if (*result) {
            throw asio::system_error(*result);
        }
    }
};

TcpClient::TcpClient() : connection_(std::make_unique<Connection>()) {}

TcpClient::~TcpClient() = default;

void TcpClient::connect(const std::string& host, int port, const Timeouts& timeouts) {
    using enum Connection::Step;
    // Comes before the host is checked, so even an empty name ends the earlier connection.
    close();
    connection_->answered = 0;
    if (host.empty()) {
        throw std::invalid_argument("no address to connect to");
    }
    connection_->host = host;
    connection_->timeouts = timeouts;
    // One deadline spans both stages: of 5000 ms, a look-up that takes 3000 leaves 2000 for
    // connecting.
    const auto deadline = Connection::after(timeouts.connect);
    auto lookup = lookUp(host, port);
    while (lookup.wait_for(pollInterval) != std::future_status::ready) {
        connection_->check(deadline, lookingUp);
    }
    // A failure of the resolver was kept in the future and is thrown here.
    const auto addresses = lookup.get();
    connection_->await(
        [&](auto done) { asio::async_connect(connection_->socket, addresses, done); }, deadline,
        connecting);
    connection_->answerDeadline = Connection::after(timeouts.answer);
}

void TcpClient::send(ByteView bytes) {
    connection_->answered = 0;
    connection_->await(
        [&](auto done) {
            asio::async_write(connection_->socket, asio::buffer(bytes.data(), bytes.size()), done);
        },
        Connection::after(connection_->timeouts.send), Connection::Step::sending);
    // Set after the send is complete, so a slow upload does not use up the answer's time.
    connection_->answerDeadline = Connection::after(connection_->timeouts.answer);
}

void TcpClient::readInto(std::span<std::uint8_t> destination) {
    const std::size_t limit = connection_->answerLimit;
    // The minimum keeps the subtraction from wrapping when the limit was lowered midway: with 100
    // bytes read and a limit of 60, nothing is left and a read of even one byte throws.
    if (destination.size() > limit - std::min(connection_->answered, limit)) {
        throw ReadError(fmt::format("the answer is longer than {} bytes", limit));
    }
    // Counted before the read, so one that fails still uses up its share.
    connection_->answered += destination.size();
    connection_->await(
        [&](auto done) {
            asio::async_read(connection_->socket,
                             asio::buffer(destination.data(), destination.size()), done);
        },
        connection_->answerDeadline, Connection::Step::answering);
}

// Holds from the next read on, and across later sends and connections.
void TcpClient::limitAnswers(std::size_t bytes) {
    connection_->answerLimit = bytes;
}

void TcpClient::close() {
    asio::error_code ignored;
    connection_->socket.close(ignored);
}

// Sets the flag and leaves the socket alone, as asio sockets must not be used by two threads at
// once; the waiting thread closes it at its next check.
void TcpClient::abort() {
    connection_->aborted = true;
}

}  // namespace engine
