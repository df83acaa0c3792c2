#include "engine/net/udp_socket.hpp"

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <thread>

#include "engine/net/host_name.hpp"

namespace engine {

using asio::ip::udp;

EndPoint EndPoint::resolve(const std::string& host, int port) {
    asio::io_context context;
    const auto found =
        udp::resolver(context).resolve(udp::v4(), resolvableHost(host), std::to_string(port));
    return {found.begin()->endpoint().address().to_string(), port};
}

struct UdpSocket::Channel {
    explicit Channel(int port)
        : socket(context, udp::endpoint(udp::v4(), static_cast<unsigned short>(port))),
          thread([this] { context.run(); }) {}

    ~Channel() {
        context.stop();
        thread.join();
    }

    void receive() {
        socket.async_receive_from(
            asio::buffer(buffer), sender, [this](asio::error_code error, std::size_t size) {
                if (!error) {
                    receiver({buffer.data(), size}, {sender.address().to_string(), sender.port()});
                }
                receive();
            });
    }

    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    udp::socket socket;
    Receiver receiver;
    udp::endpoint sender;
    std::array<std::uint8_t, 65536> buffer{};
    std::thread thread;
};

UdpSocket::UdpSocket(int port)
    : channel_(std::make_unique<Channel>(port)), port_(channel_->socket.local_endpoint().port()) {}

UdpSocket::~UdpSocket() = default;

void UdpSocket::startReceiving(Receiver receiver) {
    channel_->receiver = std::move(receiver);
    asio::post(channel_->context, [channel = channel_.get()] { channel->receive(); });
}

void UdpSocket::send(ByteView datagram, const EndPoint& target, std::function<void()> sent) {
    if (!channel_) {
        sent();
        return;
    }
    const udp::endpoint address(asio::ip::make_address(target.address),
                                static_cast<unsigned short>(target.port));
    asio::post(channel_->context, [channel = channel_.get(), datagram, address, sent] {
        asio::error_code ignored;
        channel->socket.send_to(asio::buffer(datagram.data(), datagram.size()), address, 0,
                                ignored);
        sent();
    });
}

void UdpSocket::close() {
    channel_.reset();
}

}  // namespace engine
