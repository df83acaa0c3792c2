/*
 * Runs small servers on threads of their own, so that a test can be the client of a real
 * connection. The web server answers from a map that the test fills while a mutex keeps the
 * handler out. The TCP server passes one accepted socket at a time to a callback, and keeps its
 * number in an atomic for the destructor to use from the test's thread. Both destructors first end
 * the blocking call and then join the thread.
 */
#include "support/loopback.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <mutex>

namespace testing_support {

struct WebServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::atomic<int> requests = 0;
};

WebServer::WebServer() : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.server.Get(".*", [&state](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(state.mutex);
        // Requests for unknown names count too, since this comes before the lookup.
        ++state.requests;
        if (const auto file = state.files.find(request.path); file != state.files.end()) {
            response.set_content(file->second, "application/octet-stream");
        } else {
            response.status = 404;
        }
    });
    state.port = state.server.bind_to_any_port("127.0.0.1");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // The constructor returns only once the server runs, so a client can connect at once and
    // `stop` in the destructor finds a running server to end.
    while (!state.server.is_running()) {
        std::this_thread::yield();
    }
}

WebServer::~WebServer() {
    state_->server.stop();
    state_->thread.join();
}

std::string WebServer::address() const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + "/";
}

void WebServer::serve(const std::string& name, std::string_view content) {
    const std::lock_guard lock(state_->mutex);
    // The slash matches `request.path`: "a.txt" is stored as "/a.txt". Serving a name again
    // replaces its content.
    state_->files["/" + name] = content;
}

int WebServer::requestCount() const {
    return state_->requests;
}

void TcpServer::Client::readInto(std::span<std::uint8_t> destination) {
    // MSG_WAITALL blocks until the span is full. A smaller count means that the connection ended
    // or failed, and the exception then leaves `talk_` for the accept loop, which catches it.
    if (recv(socket_, destination.data(), destination.size(), MSG_WAITALL) !=
        std::ssize(destination)) {
        throw engine::ReadError("the client has gone");
    }
}

// Without MSG_NOSIGNAL, writing to a client that has closed would raise SIGPIPE, whose default
// action ends the process.
void TcpServer::Client::send(const engine::BinaryWriter& reply) {
    ::send(socket_, reply.bytes().data(), reply.size(), MSG_NOSIGNAL);
}

void TcpServer::Client::stall() {
    std::array<char, 4096> ignored;
    while (recv(socket_, ignored.data(), ignored.size(), 0) > 0) {
    }
}

void TcpServer::Client::flood(std::string_view piece) {
    while (::send(socket_, piece.data(), piece.size(), MSG_NOSIGNAL) > 0) {
    }
}

void TcpServer::Client::trickle(std::string_view piece, int times,
                                std::chrono::milliseconds interval) {
    for (int sent = 0; sent < times; ++sent) {
        // The pause comes first: three pieces at 10 ms take at least 30 ms.
        std::this_thread::sleep_for(interval);
        if (::send(socket_, piece.data(), piece.size(), MSG_NOSIGNAL) <= 0) {
            return;
        }
    }
}

void TcpServer::Client::hangUp() {
    // Only the sending half is shut, so the client sees the end of the answer. Closing with unread
    // input would send a reset, which can discard the reply on its way.
    shutdown(socket_, SHUT_WR);
    stall();
}

TcpServer::TcpServer(std::function<void(Client&)> talk, Start start)
    : talk_(std::move(talk)), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    // Port 0 asks the system for a free port, which `getsockname` writes back into `address`.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // With no room in the queue, the system takes one client into it and ignores the others.
    const int queue = start == Start::full ? 0 : SOMAXCONN;
    if (bind(listener_, generic, size) != 0 || listen(listener_, queue) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    if (start == Start::accepting) {
        startAccepting();
        return;
    }
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    // The system completes this connection without an `accept`, so it takes up the queue's place.
    if (::connect(filler_, generic, size) != 0) {
        throw std::runtime_error("cannot fill the queue of the loopback server");
    }
}

void TcpServer::startAccepting() {
    if (filler_ >= 0) {
        // Empty the queue before returning: a client whose connection is ignored while the filler
        // still holds its place would try again only a second later.
        close(accept(listener_, nullptr, nullptr));
        close(std::exchange(filler_, -1));
    }
    thread_ = std::thread([this] {
        // A signal, such as a fuzzer's alarm, would break off the waits below.
        sigset_t signals;
        sigfillset(&signals);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        while ((client_ = accept(listener_, nullptr, nullptr)) >= 0) {
            try {
                Client client(client_);
                talk_(client);
            } catch (const engine::ReadError&) {
                // The next one may do better.
            }
            // The atomic is set to -1 before the close, so a later load cannot return the closed
            // number.
            close(client_.exchange(-1));
        }
    });
}

TcpServer::~TcpServer() {
    // On Linux this wakes a blocked `accept`, whose failure ends the loop; the next line wakes a
    // `talk_` that is blocked on its client. The listener is closed only after the join, while no
    // thread uses it.
    shutdown(listener_, SHUT_RDWR);
    shutdown(client_, SHUT_RDWR);
    if (thread_.joinable()) {
        thread_.join();
    }
    if (filler_ >= 0) {
        close(filler_);
    }
    close(listener_);
}

}  // namespace testing_support
