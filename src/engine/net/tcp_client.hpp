#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/binary_io.hpp"

namespace engine {

/// A blocking TCP connection, for use on a worker thread. Every failure throws.
class TcpClient : public BinaryReader {
public:
    /// What a server may send after a request, before the client throws.
    static constexpr std::size_t defaultAnswerLimit = std::size_t{256} << 20;

    /// How long the server may take over each part of an exchange. Without one, only `abort`
    /// ends the wait.
    struct Timeouts {
        /// The look-up of the name and the connection.
        std::optional<std::chrono::milliseconds> connect;
        /// One send, whole.
        std::optional<std::chrono::milliseconds> send;
        /// All that is read after a send, or after the connection, counted from its end. So a
        /// server that trickles its answer cannot stretch it.
        std::optional<std::chrono::milliseconds> answer;
    };

    TcpClient();
    ~TcpClient() override;

    /// Connects by host name or numeric address, closing any earlier connection. The time-outs
    /// hold until the next connection.
    void connect(const std::string& host, int port, const Timeouts& timeouts = {});
    /// Starts a new answer.
    void send(ByteView bytes);
    void readInto(std::span<std::uint8_t> destination) override;
    void limitAnswers(std::size_t bytes);
    void close();

    /// Fails the waiting operation and all later ones. The only call that another thread may make.
    void abort();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
