#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/binary_io.hpp"

namespace testing_support {

/// For `runUntil`, when the wait is for another thread: on their fixed clock the frames would run
/// out long before it has had its turn.
template <class Condition>
auto patiently(Condition condition) {
    return [condition] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return static_cast<bool>(condition());
    };
}

/// Serves files over HTTP on a free port of the loopback address.
class WebServer {
public:
    WebServer();
    ~WebServer();

    /// Ends in "/".
    std::string address() const;
    void serve(const std::string& name, std::string_view content);
    int requestCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Accepts one connection after another on a free port of the loopback address.
class TcpServer {
public:
    class Client : public engine::BinaryReader {
    public:
        explicit Client(int socket) : socket_(socket) {}

        void readInto(std::span<std::uint8_t> destination) override;
        void send(const engine::BinaryWriter& reply);
        /// Says nothing more, and reads until the client has gone.
        void stall();
        /// Ends the answer. Unlike a close, this loses none of it while the request lies unread.
        void hangUp();
        /// Sends `piece` again and again, until the client has gone.
        void flood(std::string_view piece);
        /// Sends `piece` `times` times, one after each `interval`, unless the client goes.
        void trickle(std::string_view piece, int times, std::chrono::milliseconds interval);

    private:
        int socket_;
    };

    enum class Start {
        accepting,
        /// Accepts nobody, and keeps the system's queue of clients waiting to be accepted full,
        /// so that no client can even connect until `startAccepting`.
        full,
    };

    /// `talk` runs on the server's thread. The connection closes when it returns or fails to read.
    explicit TcpServer(std::function<void(Client&)> talk, Start start = Start::accepting);
    ~TcpServer();

    int port() const { return port_; }
    void startAccepting();

private:
    std::function<void(Client&)> talk_;
    int listener_;
    int port_ = 0;
    int filler_ = -1;
    std::atomic<int> client_ = -1;
    std::thread thread_;
};

}  // namespace testing_support

using testing_support::patiently;
using testing_support::TcpServer;
using testing_support::WebServer;
