#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/net/binary_io.hpp"

namespace engine {

/// A numeric IPv4 address and a port.
struct EndPoint {
    std::string address;
    int port = 0;

    /// Takes a numeric address, or the first that a name resolves to. Throws when there is none.
    static EndPoint resolve(const std::string& host, int port);

    bool operator==(const EndPoint&) const = default;
};

/// A UDP socket with a thread of its own, on which all its callbacks run.
class UdpSocket {
public:
    using Receiver = std::function<void(ByteView datagram, const EndPoint& sender)>;

    /// Binds to every local address; port 0 takes any free one. Throws when the port is taken.
    explicit UdpSocket(int port = 0);
    ~UdpSocket();

    /// Hands over one datagram after another until the socket is closed.
    void startReceiving(Receiver receiver);

    /// The bytes must stay untouched until `sent` is called, which happens on failure too.
    void send(ByteView datagram, const EndPoint& target, std::function<void()> sent);

    /// No callback runs once this has returned.
    void close();

    int port() const { return port_; }

private:
    struct Channel;
    std::unique_ptr<Channel> channel_;
    int port_;
};

}  // namespace engine
