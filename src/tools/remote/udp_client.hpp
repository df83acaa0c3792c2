#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <queue>
#include <set>

#include "engine/net/udp_socket.hpp"
#include "foundation/core.hpp"

namespace quillon::Norvak::Remote {

enum class MessageType : std::uint8_t {
    Acceleration = 1,
    Touches,
    SuccessRateReport,
    Button,
    Axises,
};

enum class ButtonState : std::int32_t { Released, Pressed };

struct ButtonInfo {
    std::string buttonName;
    ButtonState previousState = ButtonState::Released;
    ButtonState currentState = ButtonState::Released;

    bool IsPressed() const { return currentState == ButtonState::Pressed; }
    bool Down() const { return IsPressed() && previousState == ButtonState::Released; }
    bool Up() const {
        return currentState == ButtonState::Released && previousState == ButtonState::Pressed;
    }
    bool Changed() const { return previousState != currentState; }
    /// From this device's own button.
    void updateState();
};

struct AnalogInfo {
    std::string analogName;
    float previousState = 0.0f;
    float currentState = 0.0f;

    float Value() const { return currentState; }
    bool Changed() const { return !engine::approximately(previousState, currentState); }
    /// From this device's own axis.
    void UpdateState();
};

/// One end of the remote-control protocol, which docs/tools.md describes.
///
/// Datagrams are handled on the socket's thread. So a subclass calls `beginReceive` last in its
/// constructor, and `Close` in its destructor.
class BaseUdpClient {
public:
    static constexpr int MAX_WAITING_PACKAGE_COUNT = 5;

    virtual ~BaseUdpClient() = default;

    bool IsOpen() const { return !closed_; }
    int CurrentWaitingMessageCount() const;
    int localPort() const { return client_.port(); }
    void Close();

    std::atomic<bool> discardPackagesWithWrongOrder = false;

protected:
    using SendStream = engine::BinaryWriter;

    /// Listens on a port.
    explicit BaseUdpClient(int port);
    /// Sends to a host. Throws when the name leads nowhere.
    BaseUdpClient(const std::string& hostName, int port);

    void beginReceive();
    /// Starts with the next packet id. Null while all are on their way.
    SendStream* getSendStream();
    /// With no target, to the host.
    void sendStream(SendStream* stream, const std::optional<engine::EndPoint>& target = {});
    void returnSendStreamUntouched(SendStream* stream);
    std::optional<engine::EndPoint> lastIncomingAddress() const;
    /// Whether a refusal of this kind from this sender is the first, and so is to be named in the
    /// log. The rest go without a word, so that a sender that keeps sending them cannot fill it.
    bool isFirstRefusal(std::string_view kind, const engine::EndPoint& sender);
    /// For a datagram whose rest cannot be read: names the sender, the first time for each kind.
    void refuseRest(std::string_view kind, const engine::EndPoint& sender,
                    const std::string& reason);

private:
    /// The reader stands behind the packet id. Throwing drops the rest of the datagram.
    virtual void handleMessage(engine::MemoryReader& reader, const engine::EndPoint& sender) = 0;

    BaseUdpClient(engine::EndPoint endPoint, int localPort);
    void handlePackage(engine::ByteView datagram, const engine::EndPoint& sender);

    engine::EndPoint endPoint_;
    std::array<SendStream, MAX_WAITING_PACKAGE_COUNT> buffers_;
    mutable std::mutex mutex_;  ///< Guards the three below.
    std::queue<SendStream*> sendStreams_;
    std::optional<engine::EndPoint> lastIncomingAddress_;
    std::set<std::pair<std::string, std::string>> refusalsNamed_;  ///< Sender, kind.
    bool closed_ = false;
    std::int64_t lastIncomingId_ = -1;
    std::int64_t nextId_ = 0;
    engine::UdpSocket client_;
};

}  // namespace quillon::Norvak::Remote
