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

    TcpClient();
    ~TcpClient() override;

    /// Connects by host name or numeric address, closing any earlier connection. The time-out
    /// then holds for each single operation.
    void connect(const std::string& host, int port,
                 std::optional<std::chrono::milliseconds> timeout = {});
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
