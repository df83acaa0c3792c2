/*
 * Runs one end of a UDP remote-control link. Each datagram goes from the socket's callback to
 * handlePackage, which notes the sender, takes the packet id off the front and leaves the rest to
 * the subclass's handleMessage. Outgoing packets borrow a buffer from a fixed pool: getSendStream
 * takes one and numbers it, sendStream passes it to the socket, and the completion callback puts
 * it back. The mutex guards what the socket's thread shares with the callers.
 */
#include "tools/remote/udp_client.hpp"

#include "engine/input/input.hpp"

namespace quillon::Norvak::Remote {

namespace {

/// Senders and kinds named in the log, at most: one that takes a new port for every datagram
/// must not fill the memory.
constexpr std::size_t mostRefusalsNamed = 64;

}  // namespace

void ButtonInfo::updateState() {
    previousState = currentState;
    currentState =
        engine::input::buttonHeld(buttonName) ? ButtonState::Pressed : ButtonState::Released;
}

void AnalogInfo::UpdateState() {
    previousState = std::exchange(currentState, engine::input::axis(analogName));
}

BaseUdpClient::BaseUdpClient(int port) : BaseUdpClient(engine::EndPoint{"0.0.0.0", port}, port) {}

BaseUdpClient::BaseUdpClient(const std::string& hostName, int port)
    : BaseUdpClient(engine::EndPoint::resolve(hostName, port), 0) {}

BaseUdpClient::BaseUdpClient(engine::EndPoint endPoint, int localPort)
    : endPoint_(std::move(endPoint)), client_(localPort) {
    // Every stream that getSendStream takes from this pool must come back through sendStream or
    // returnSendStreamUntouched, or the pool stays one short.
    for (SendStream& buffer : buffers_) {
        sendStreams_.push(&buffer);
    }
}

void BaseUdpClient::beginReceive() {
    client_.startReceiving([this](engine::ByteView datagram, const engine::EndPoint& sender) {
        handlePackage(datagram, sender);
    });
}

void BaseUdpClient::handlePackage(engine::ByteView datagram, const engine::EndPoint& sender) {
    {
        const std::lock_guard lock(mutex_);
        lastIncomingAddress_ = sender;
    }
    try {
        engine::MemoryReader reader(datagram);
        const auto id = reader.read<std::int64_t>();
        // With discarding on, only a higher id passes: after 7, a late 6 and a second 7 are both
        // dropped. The id is noted before the payload is read, so a datagram that fails halfway
        // still counts as seen.
        if (!discardPackagesWithWrongOrder || id > lastIncomingId_) {
            lastIncomingId_ = id;
            handleMessage(reader, sender);
        }
    } catch (const engine::ReadError& failure) {
        // Anyone can send anything to a port. What came before the fault stays applied.
        refuseRest("cut", sender, failure.what());
    }
}

void BaseUdpClient::refuseRest(std::string_view kind, const engine::EndPoint& sender,
                               const std::string& reason) {
    if (isFirstRefusal(kind, sender)) {
        engine::log::warning(
            "remote control: dropped the rest of a datagram from {}:{} ({}); later ones from it "
            "are dropped without a word",
            sender.address, sender.port, reason);
    }
}

bool BaseUdpClient::isFirstRefusal(std::string_view kind, const engine::EndPoint& sender) {
    const std::lock_guard lock(mutex_);
    // The size is tested first, so a full set takes no more entries and each later refusal reports
    // false.
    return refusalsNamed_.size() < mostRefusalsNamed &&
           refusalsNamed_.emplace(fmt::format("{}:{}", sender.address, sender.port), kind).second;
}

std::optional<engine::EndPoint> BaseUdpClient::lastIncomingAddress() const {
    const std::lock_guard lock(mutex_);
    return lastIncomingAddress_;
}

BaseUdpClient::SendStream* BaseUdpClient::getSendStream() {
    const std::lock_guard lock(mutex_);
    if (sendStreams_.empty()) {
        return nullptr;
    }
    SendStream* stream = sendStreams_.front();
    sendStreams_.pop();
    // A pooled buffer still holds its last packet.
    stream->clear();
    return &stream->write(nextId_++);
}

void BaseUdpClient::sendStream(SendStream* stream, const std::optional<engine::EndPoint>& target) {
    // The stream belongs to the socket until the callback runs, so the caller must not write to it
    // after this.
    client_.send(stream->bytes(), target.value_or(endPoint_),
                 [this, stream] { returnSendStreamUntouched(stream); });
}

void BaseUdpClient::returnSendStreamUntouched(SendStream* stream) {
    const std::lock_guard lock(mutex_);
    sendStreams_.push(stream);
}

int BaseUdpClient::CurrentWaitingMessageCount() const {
    const std::lock_guard lock(mutex_);
    // Counts streams taken but not yet sent too: with 3 of 5 in the pool, 2 are waiting.
    return MAX_WAITING_PACKAGE_COUNT - static_cast<int>(sendStreams_.size());
}

void BaseUdpClient::Close() {
    client_.close();
    closed_ = true;
}

}  // namespace quillon::Norvak::Remote
