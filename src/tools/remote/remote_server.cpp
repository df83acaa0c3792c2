#include "tools/remote/remote_server.hpp"

#include "engine/render/screen.hpp"

namespace quillon::Norvak::Remote {

namespace {

constexpr std::size_t bytesPerTouch = 20;

template <class Enum>
Enum readEnum(engine::MemoryReader& reader) {
    return static_cast<Enum>(reader.read<std::underlying_type_t<Enum>>());
}

}  // namespace

Server::Server(int port) : BaseUdpClient(port) {
    beginReceive();
}

Vec3 Server::Acceleration() const {
    const std::lock_guard lock(mutex_);
    return acceleration_;
}

std::vector<Server::Touch> Server::Touches() const {
    const std::lock_guard lock(mutex_);
    std::vector<Touch> touches = touches_;
    for (Touch& touch : touches) {
        touch.position *= Vec2(engine::screen::size());
    }
    return touches;
}

ButtonInfo Server::getButton(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return buttons_.contains(name) ? buttons_.at(name) : ButtonInfo{name};
}

AnalogInfo Server::getAxis(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return analogs_.contains(name) ? analogs_.at(name) : AnalogInfo{name};
}

void Server::handleMessage(engine::MemoryReader& reader) {
    const std::lock_guard lock(mutex_);
    while (reader.remaining() > 0) {
        const auto type = readEnum<MessageType>(reader);
        const auto id = reader.read<std::uint64_t>();
        ++gainCount_;
        totalCount_ += id - std::exchange(lastMessageId_, id);
        if (type == MessageType::Acceleration) {
            acceleration_ = Vec3{reader.read<float>(), reader.read<float>(), reader.read<float>()};
        } else if (type == MessageType::Touches) {
            readTouches(reader);
        } else if (type == MessageType::Button) {
            readButtons(reader);
        } else if (type == MessageType::Axises) {
            readAxes(reader);
        }
    }
}

void Server::readTouches(engine::MemoryReader& reader) {
    const auto count = reader.read<std::int32_t>();
    if (count < 0 || static_cast<std::size_t>(count) > reader.remaining() / bytesPerTouch) {
        throw engine::ReadError("more touches than the datagram has room for");
    }
    touches_.assign(count, {});
    for (Touch& touch : touches_) {
        touch.id = reader.read<std::int32_t>();
        touch.phase = readEnum<engine::input::TouchPhase>(reader);
        touch.position = Vec2{reader.read<float>(), reader.read<float>()};
        touch.type = readEnum<engine::input::TouchType>(reader);
    }
}

void Server::readButtons(engine::MemoryReader& reader) {
    for (auto left = reader.read<std::int32_t>(); left > 0; --left) {
        ButtonInfo button{reader.readString()};
        button.currentState = readEnum<ButtonState>(reader);
        button.previousState = readEnum<ButtonState>(reader);
        buttons_[button.buttonName] = button;
    }
}

void Server::readAxes(engine::MemoryReader& reader) {
    for (auto left = reader.read<std::int32_t>(); left > 0; --left) {
        AnalogInfo axis{reader.readString()};
        axis.currentState = reader.read<float>();
        axis.previousState = reader.read<float>();
        analogs_[axis.analogName] = axis;
    }
}

void Server::Update() {
    const std::optional<engine::EndPoint> sender = lastIncomingAddress();
    const float now = engine::time::sinceSceneLoad();
    if (!sender || now <= lastReportTime_ + PACKET_LOSS_REPORT_PERIOD) {
        return;
    }
    if (SendStream* report = getSendStream()) {
        lastReportTime_ = now;
        const std::lock_guard lock(mutex_);
        report->write(static_cast<std::uint8_t>(MessageType::SuccessRateReport))
            .write(std::exchange(totalCount_, 0))
            .write(std::exchange(gainCount_, 0));
        sendStream(report, sender);
    }
}

}  // namespace quillon::Norvak::Remote
