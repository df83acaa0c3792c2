#pragma once

#include <random>

#include "support/engine_test.hpp"
#include "support/loopback.hpp"

namespace testing_support {

/// A server on the loopback address that gives every client the same answer, if any.
class BadPeer {
public:
    enum class Manner { down, stalls, hangsUp };

    BadPeer(Manner manner, const std::string& answer)
        : server_([this, manner, answer](TcpServer::Client& client) {
              client.read<char>();
              client.send(engine::BinaryWriter().writeBytes(engine::bytesOf(answer)));
              ++answerCount_;
              manner == Manner::stalls ? client.stall() : client.hangUp();
          }),
          port_(manner == Manner::down ? closedPort : server_.port()) {}

    int port() const { return port_; }
    int answerCount() const { return answerCount_; }

    static std::string noise(std::size_t size) {
        std::string bytes(size, '\0');
        std::ranges::generate(bytes, [random = std::mt19937()]() mutable { return random(); });
        return bytes;
    }

private:
    static constexpr int closedPort = 1;

    std::atomic<int> answerCount_ = 0;
    TcpServer server_;
    int port_;
};

/// Whether `work` got by without waiting for a stalled peer, which would take a minute or for ever.
inline bool doesNotWait(engine::FunctionRef<void()> work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
}

}  // namespace testing_support

using testing_support::BadPeer;
using testing_support::doesNotWait;
