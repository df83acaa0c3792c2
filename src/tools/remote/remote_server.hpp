#pragma once

#include <map>

#include "engine/input/input.hpp"
#include "tools/remote/udp_client.hpp"

namespace quillon::Norvak::Remote {

/// Receives another device's input. Each reading holds until a later message replaces it.
class Server : public BaseUdpClient {
public:
    static constexpr float PACKET_LOSS_REPORT_PERIOD = 2.0f;  ///< Seconds.

    using Touch = engine::input::Touch;

    explicit Server(int port);
    ~Server() override { Close(); }

    Vec3 Acceleration() const;
    /// In pixels of this screen.
    std::vector<Touch> Touches() const;
    ButtonInfo getButton(const std::string& name) const;
    AnalogInfo getAxis(const std::string& name) const;

    /// Once a frame: tells the sender now and then how many of its messages have arrived.
    void Update();

private:
    void handleMessage(engine::MemoryReader& reader) override;
    void readTouches(engine::MemoryReader& reader);
    void readButtons(engine::MemoryReader& reader);
    void readAxes(engine::MemoryReader& reader);

    float lastReportTime_ = 0.0f;

    mutable std::mutex mutex_;  ///< Guards all below.
    Vec3 acceleration_;
    std::vector<Touch> touches_;  ///< In fractions of the screen.
    std::map<std::string, ButtonInfo> buttons_;
    std::map<std::string, AnalogInfo> analogs_;
    // Unsigned, so that they wrap whatever ids are sent.
    std::uint64_t lastMessageId_ = 0;
    std::uint64_t gainCount_ = 0;
    std::uint64_t totalCount_ = 0;
};

}  // namespace quillon::Norvak::Remote
