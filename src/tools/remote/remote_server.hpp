#pragma once

#include <map>

#include "engine/input/input.hpp"
#include "tools/remote/udp_client.hpp"

namespace quillon::Norvak::Remote {

/// Receives another device's input. Each reading holds until a later message replaces it.
///
/// A message that holds a number out of the ranges below comes from a faulty or hostile sender.
/// It is dropped whole, and the first of each kind from each sender is named in the log. A message
/// of a type that a sender does not send ends its datagram, as its payload cannot be told apart
/// from further messages.
class Server : public BaseUdpClient {
public:
    static constexpr float PACKET_LOSS_REPORT_PERIOD = 2.0f;  ///< Seconds.

    /// In shares of the sender's screen: up to one screen's size beyond each edge, as a pointer
    /// held down may leave the window.
    static constexpr float lowestTouchShare = -1.0f;
    static constexpr float highestTouchShare = 2.0f;
    /// An axis runs from -1 to 1; a sender's own scaling may overshoot that a little.
    static constexpr float axisLimit = 1.1f;
    /// In g, on each axis: twice what the widest sensors of phones measure.
    static constexpr float accelerationLimit = 32.0f;
    /// Fingers at once: more than any screen tracks. Each touch costs the frame some work for as
    /// long as it is held, and a datagram has room for thousands.
    static constexpr std::size_t mostTouches = 32;
    /// Buttons, and axes, told apart by name: a sender names a handful, and one that names new
    /// ones in every datagram must not fill the memory.
    static constexpr std::size_t mostNamesKept = 64;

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
    void handleMessage(engine::MemoryReader& reader, const engine::EndPoint& sender) override;
    void readAcceleration(engine::MemoryReader& reader, const engine::EndPoint& sender);
    void readTouches(engine::MemoryReader& reader, const engine::EndPoint& sender);
    void readButtons(engine::MemoryReader& reader, const engine::EndPoint& sender);
    void readAxes(engine::MemoryReader& reader, const engine::EndPoint& sender);
    /// Says once for each sender and kind of message that such messages are dropped.
    void refuse(MessageType type, const engine::EndPoint& sender, const std::string& example,
                std::string_view fault = "a number out of range");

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
