#include "tools/remote/remote_client.hpp"

#include "engine/render/screen.hpp"

namespace quillon::Norvak::Remote {

namespace input = engine::input;

namespace {

bool isNearlyZero(float squaredLength) {
    return engine::approximately(squaredLength, 0.0f);
}

bool isEqual(const input::Touch& a, const input::Touch& b) {
    return a.id == b.id && a.phase == b.phase &&
           isNearlyZero(engine::lengthSquared(a.position - b.position));
}

template <class T>
std::int32_t toInt32(T value) {
    return static_cast<std::int32_t>(value);
}

/// Samples each input, and answers those that have changed. The others keep their last change.
template <class Info>
std::vector<Info> sampleChanges(std::vector<Info>& infos, void (Info::*sample)()) {
    std::vector<Info> changed;
    for (Info& info : infos) {
        Info sampled = info;
        (sampled.*sample)();
        if (sampled.Changed()) {
            info = changed.emplace_back(sampled);
        }
    }
    return changed;
}

}  // namespace

Client::Client(const std::string& address, int port)
    : BaseUdpClient(address, port), analogInfos_{{"Horizontal"}, {"Vertical"}} {
    for (const int number : {14, 15, 0, 1, 2, 3}) {
        buttonInfos_.push_back({fmt::format("joystick button {}", number)});
    }
    beginReceive();
}

void Client::Update() {
    SendStream* out = getSendStream();
    if (!out) {
        return;
    }
    lastSendTime = engine::time::now();
    const std::int64_t idBefore = sendId_;
    writeAcceleration(*out);
    writeTouches(*out);
    writeButtons(*out);
    writeAxes(*out);
    if (sendId_ == idBefore) {
        returnSendStreamUntouched(out);
    } else {
        sendStream(out);
    }
}

void Client::beginMessage(SendStream& out, MessageType type) {
    out.write(static_cast<std::uint8_t>(type)).write(++sendId_);
}

void Client::writeAcceleration(SendStream& out) {
    if (!isNearlyZero(engine::lengthSquared(input::acceleration() - acceleration_))) {
        acceleration_ = input::acceleration();
        beginMessage(out, MessageType::Acceleration);
        out.write(acceleration_.x).write(acceleration_.y).write(acceleration_.z);
    }
}

void Client::writeTouches(SendStream& out) {
    if (std::ranges::equal(input::touches(), touches_, isEqual)) {
        return;
    }
    touches_.assign(input::touches().begin(), input::touches().end());
    beginMessage(out, MessageType::Touches);
    out.write(toInt32(touches_.size()));
    for (const input::Touch& touch : touches_) {
        const Vec2 share = touch.position / Vec2(engine::screen::size());
        out.write(toInt32(touch.id)).write(toInt32(touch.phase));
        out.write(share.x).write(share.y).write(toInt32(touch.type));
    }
}

void Client::writeButtons(SendStream& out) {
    const std::vector<ButtonInfo> changed = sampleChanges(buttonInfos_, &ButtonInfo::updateState);
    if (changed.empty()) {
        return;
    }
    beginMessage(out, MessageType::Button);
    out.write(toInt32(changed.size()));
    for (const ButtonInfo& button : changed) {
        out.writeString(button.buttonName);
        out.write(toInt32(button.currentState)).write(toInt32(button.previousState));
    }
}

void Client::writeAxes(SendStream& out) {
    const std::vector<AnalogInfo> changed = sampleChanges(analogInfos_, &AnalogInfo::UpdateState);
    if (changed.empty()) {
        return;
    }
    beginMessage(out, MessageType::Axises);
    out.write(toInt32(changed.size()));
    for (const AnalogInfo& axis : changed) {
        out.writeString(axis.analogName).write(axis.currentState).write(axis.previousState);
    }
}

void Client::handleMessage(engine::MemoryReader& reader, const engine::EndPoint&) {
    if (static_cast<MessageType>(reader.read<std::uint8_t>()) == MessageType::SuccessRateReport) {
        sentCount_ = reader.read<std::int64_t>();
        successfulSendCount_ = reader.read<std::int64_t>();
    }
}

}  // namespace quillon::Norvak::Remote
