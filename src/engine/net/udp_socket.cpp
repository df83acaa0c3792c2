#include "engine/net/udp_socket.hpp"

#include <algorithm>
#include <array>
#include <asio/bind_allocator.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/host_name.hpp"

namespace engine {

using asio::ip::udp;

EndPoint EndPoint::resolve(const std::string& host, int port) {
    asio::io_context context;
    const auto found =
        udp::resolver(context).resolve(udp::v4(), resolvableHost(host), std::to_string(port));
    return {found.begin()->endpoint().address().to_string(), port};
}

namespace {

/// The memory of a socket's finished jobs, kept for its next ones.
///
/// Left to itself, the library keeps it in a record on the stack of the thread that ran the job.
/// The address sanitizer's leak check remembers a thread after it has been joined, and passes
/// over the whole of a later thread that the system gives the same number once its numbers come
/// round again. Kept here, every block can be found from the socket, whichever thread runs it.
class JobMemory {
public:
    JobMemory() = default;
    JobMemory(const JobMemory&) = delete;
    JobMemory& operator=(const JobMemory&) = delete;

    ~JobMemory() {
        for (const Block& block : kept_) {
            ::operator delete(block.memory);
        }
    }

    /// Of the default alignment of `new`.
    void* take(std::size_t size) {
        {
            const std::lock_guard lock(mutex_);
            const auto fitting =
                std::ranges::find(kept_, size, [](const Block& block) { return block.size; });
            if (fitting != kept_.end()) {
                void* memory = fitting->memory;
                kept_.erase(fitting);
                return memory;
            }
        }
        return ::operator new(size);
    }

    void give(void* memory, std::size_t size) {
        {
            const std::lock_guard lock(mutex_);
            if (kept_.size() < keptBlocks) {
                kept_.push_back({memory, size});
                return;
            }
        }
        ::operator delete(memory);
    }

private:
    /// A send or two and a receive at a time.
    static constexpr std::size_t keptBlocks = 4;

    struct Block {
        void* memory;
        std::size_t size;
    };

    std::mutex mutex_;
    std::vector<Block> kept_;
};

/// Hands the library a socket's job memory.
template <class T>
struct JobAllocator {
    using value_type = T;

    explicit JobAllocator(JobMemory& memory) : memory(&memory) {}
    template <class U>
    JobAllocator(const JobAllocator<U>& other) : memory(other.memory) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(memory->take(count * sizeof(T)));
    }
    void deallocate(T* pointer, std::size_t count) { memory->give(pointer, count * sizeof(T)); }

    template <class U>
    bool operator==(const JobAllocator<U>& other) const {
        return memory == other.memory;
    }

    JobMemory* memory;
};

}  // namespace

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
            asio::buffer(buffer), sender,
            asio::bind_allocator(jobs(), [this](asio::error_code error, std::size_t size) {
                if (!error) {
                    receiver({buffer.data(), size}, {sender.address().to_string(), sender.port()});
                }
                receive();
            }));
    }

    JobAllocator<void> jobs() { return JobAllocator<void>(memory); }

    JobMemory memory;  ///< First, as the jobs left in `context` give theirs back as it ends.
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
    asio::post(
        channel_->context,
        asio::bind_allocator(channel_->jobs(), [channel = channel_.get()] { channel->receive(); }));
}

void UdpSocket::send(ByteView datagram, const EndPoint& target, std::function<void()> sent) {
    if (!channel_) {
        sent();
        return;
    }
    const udp::endpoint address(asio::ip::make_address(target.address),
                                static_cast<unsigned short>(target.port));
    asio::post(channel_->context, asio::bind_allocator(channel_->jobs(), [channel = channel_.get(),
                                                                          datagram, address, sent] {
                   asio::error_code ignored;
                   channel->socket.send_to(asio::buffer(datagram.data(), datagram.size()), address,
                                           0, ignored);
                   sent();
               }));
}

void UdpSocket::close() {
    channel_.reset();
}

}  // namespace engine
