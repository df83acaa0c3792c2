#pragma once

#include <mutex>

#include "support/loopback.hpp"

namespace testing_support {

/// Keeps the recordings that it is sent, and lists them all under one device.
class RecordingServer {
public:
    /// What the next request gets instead of its whole answer.
    enum class Fault { none, silence, half };

    explicit RecordingServer(TcpServer::Start start = TcpServer::Start::accepting)
        : server_([this](TcpServer::Client& client) { talk(client); }, start) {}

    int port() const { return server_.port(); }
    void startAccepting() { server_.startAccepting(); }

    std::vector<int> commands() const {
        const std::lock_guard lock(mutex_);
        return commands_;
    }

    std::vector<engine::Bytes> recordings() const {
        const std::lock_guard lock(mutex_);
        return recordings_;
    }

    /// Lists announce this many entries more than they bring.
    std::atomic<int> shortfall = 0;
    /// Of every date, which is 2020-01-01 at midnight: 1 for UTC, 2 for local.
    std::atomic<std::uint64_t> dateKind = 1;
    /// Once the request has been read whole. It holds for one request.
    std::atomic<Fault> nextFault = Fault::none;

private:
    void talk(TcpServer::Client& client) {
        const int command = client.read<int>();
        // The top two bits hold the kind and the lower 62 the time. Kind 2, for example, sets just
        // the highest bit.
        const std::uint64_t date = dateKind << 62 | 637'134'336'000'000'000;
        engine::BinaryWriter reply;
        std::unique_lock lock(mutex_);
        commands_.push_back(command);
        if (command == 1) {
            client.readString();
        } else if (command == 2) {
            client.read<int>();
            // Braces evaluate from left to right, so the three strings are read in the order in
            // which they were sent.
            device_ = {client.readString(), client.readString(), client.readString()};
            client.read<float>();
            recordings_.push_back(client.readBytes(client.read<int>()));
        } else if (command == 3) {
            client.read<int>();
            reply.write(1 + shortfall)
                .writeString(device_[0])
                .writeString("slate")
                .writeString("Fern");
        } else if (command == 4) {
            client.readString();
            client.read<int>();
            reply.write(static_cast<int>(recordings_.size()) + shortfall);
            // An entry's id is its position in the store, and the fetch of a single game looks it
            // up by that number.
            for (int id = 0; const engine::Bytes& recording : recordings_) {
                reply.write(id++).write(date).write<std::int64_t>(recording.size()).write(1.5f);
            }
        } else {
            // Any command other than 1 to 4 lands here.
            const engine::Bytes& recording = recordings_.at(client.read<int>());
            reply.write(0).write(date).write<int>(recording.size()).writeBytes(recording);
        }
        // A whole reply closes with a 1. A list that falls short ends after its last entry,
        // without it.
        if (shortfall <= 0 || (command != 3 && command != 4)) {
            reply.write(1);
        }
        // Released before sending, so that a test can still read commands and recordings while a
        // client is left stalled.
        lock.unlock();
        const Fault fault = nextFault.exchange(Fault::none);
        if (fault == Fault::none) {
            client.send(reply);
            return;
        }
        if (fault == Fault::half) {
            const engine::Bytes& whole = reply.bytes();
            // The half is rounded down: 13 bytes would become 6.
            client.send(
                engine::BinaryWriter().writeBytes(engine::ByteView(whole).first(whole.size() / 2)));
        }
        client.stall();
    }

    mutable std::mutex mutex_;
    std::vector<int> commands_;
    std::vector<engine::Bytes> recordings_;
    std::array<std::string, 3> device_;
    // Declared last, so that the members its handler uses exist before it starts and outlive it.
    TcpServer server_;
};

}  // namespace testing_support

using testing_support::RecordingServer;
