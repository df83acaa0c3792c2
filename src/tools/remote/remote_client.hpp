#pragma once

#include "engine/input/input.hpp"
#include "tools/remote/udp_client.hpp"

namespace quillon::Norvak::Remote {

/// Sends this device's input to a Server: the half that a remote app runs.
class Client : public BaseUdpClient {
public:
    static constexpr int DEFAULT_PORT = 43744;

    Client(const std::string& address, int port);
    ~Client() override { Close(); }

    /// Once a frame: sends whatever has changed.
    void Update();

    // From the receiver's last report.
    std::int64_t SentPackageCount() const { return sentCount_; }
    std::int64_t SuccessfulPackageCount() const { return successfulSendCount_; }

    float lastSendTime = 0.0f;

private:
    void handleMessage(engine::MemoryReader& reader, const engine::EndPoint& sender) override;

    void beginMessage(SendStream& out, MessageType type);
    void writeAcceleration(SendStream& out);
    void writeTouches(SendStream& out);
    void writeButtons(SendStream& out);
    void writeAxes(SendStream& out);

    Vec3 acceleration_;
    std::vector<engine::input::Touch> touches_;
    std::vector<ButtonInfo> buttonInfos_;
    std::vector<AnalogInfo> analogInfos_;
    std::int64_t sendId_ = 0;
    std::atomic<std::int64_t> sentCount_ = 0;
    std::atomic<std::int64_t> successfulSendCount_ = 0;
};

}  // namespace quillon::Norvak::Remote
