#include "tools/remote/remote_server.hpp"

#include "engine/render/screen.hpp"

namespace quillon::Norvak::Remote {

namespace {

constexpr std::size_t bytesPerTouch = 20;
/// Of a name from a datagram, in the log.
constexpr std::size_t longestNameShown = 40;

template <class Enum>
Enum readEnum(engine::MemoryReader& reader) {
    return static_cast<Enum>(reader.read<std::underlying_type_t<Enum>>());
}

/// False for NaN.
bool within(float value, float lowest, float highest) {
    return value >= lowest && value <= highest;
}

template <class Enum>
bool isOneOf(Enum value, Enum last) {
    const auto number = static_cast<std::underlying_type_t<Enum>>(value);
    return number >= 0 && number <= static_cast<std::underlying_type_t<Enum>>(last);
}

bool isSound(const engine::input::Touch& touch) {
    return within(touch.position.x, Server::lowestTouchShare, Server::highestTouchShare) &&
           within(touch.position.y, Server::lowestTouchShare, Server::highestTouchShare) &&
           isOneOf(touch.phase, engine::input::TouchPhase::Canceled) &&
           isOneOf(touch.type, engine::input::TouchType::Stylus);
}

std::string shown(const std::string& name) {
    return fmt::format("\"{}\"", name.substr(0, longestNameShown));
}

/// The first name that the kept ones lack once as many as may be kept are there, if any.
template <class Info>
const std::string* firstNameBeyond(const std::map<std::string, Info>& kept,
                                   const std::vector<Info>& incoming, std::string Info::*name) {
    std::size_t count = kept.size();
    for (const Info& each : incoming) {
        if (!kept.contains(each.*name) && ++count > Server::mostNamesKept) {
            return &(each.*name);
        }
    }
    return nullptr;
}

std::string beyondCeiling() {
    return fmt::format("a name past the {} that are kept", Server::mostNamesKept);
}

const char* nameOf(MessageType type) {
    switch (type) {
        case MessageType::Acceleration:
            return "acceleration";
        case MessageType::Touches:
            return "touches";
        case MessageType::Button:
            return "buttons";
        default:
            return "axes";
    }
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

void Server::handleMessage(engine::MemoryReader& reader, const engine::EndPoint& sender) {
    const std::lock_guard lock(mutex_);
    while (reader.remaining() > 0) {
        const auto type = readEnum<MessageType>(reader);
        const auto id = reader.read<std::uint64_t>();
        ++gainCount_;
        totalCount_ += id - std::exchange(lastMessageId_, id);
        if (type == MessageType::Acceleration) {
            readAcceleration(reader, sender);
        } else if (type == MessageType::Touches) {
            readTouches(reader, sender);
        } else if (type == MessageType::Button) {
            readButtons(reader, sender);
        } else if (type == MessageType::Axises) {
            readAxes(reader, sender);
        } else {
            // Its payload has no length, so the messages behind it cannot be found.
            refuseRest("unknown", sender,
                       fmt::format("a message of unknown type {}", static_cast<int>(type)));
            return;
        }
    }
}

void Server::readAcceleration(engine::MemoryReader& reader, const engine::EndPoint& sender) {
    const Vec3 acceleration{reader.read<float>(), reader.read<float>(), reader.read<float>()};
    for (int axis = 0; axis < 3; ++axis) {
        if (!within(acceleration[axis], -accelerationLimit, accelerationLimit)) {
            refuse(MessageType::Acceleration, sender,
                   fmt::format("({}, {}, {}) g", acceleration.x, acceleration.y, acceleration.z));
            return;
        }
    }
    acceleration_ = acceleration;
}

void Server::readTouches(engine::MemoryReader& reader, const engine::EndPoint& sender) {
    const auto count = reader.read<std::int32_t>();
    if (count < 0 || static_cast<std::size_t>(count) > reader.remaining() / bytesPerTouch) {
        throw engine::ReadError("more touches than the datagram has room for");
    }
    std::vector<Touch> touches(count);
    for (Touch& touch : touches) {
        touch.id = reader.read<std::int32_t>();
        touch.phase = readEnum<engine::input::TouchPhase>(reader);
        touch.position = Vec2{reader.read<float>(), reader.read<float>()};
        touch.type = readEnum<engine::input::TouchType>(reader);
    }
    if (touches.size() > mostTouches) {
        refuse(MessageType::Touches, sender,
               fmt::format("{} touches at once, of at most {}", touches.size(), mostTouches));
        return;
    }
    if (const auto bad = std::ranges::find_if_not(touches, isSound); bad != touches.end()) {
        refuse(MessageType::Touches, sender,
               fmt::format("finger {} at ({}, {}) of the screen, in phase {}, of type {}", bad->id,
                           bad->position.x, bad->position.y, static_cast<int>(bad->phase),
                           static_cast<int>(bad->type)));
        return;
    }
    touches_ = std::move(touches);
}

void Server::readButtons(engine::MemoryReader& reader, const engine::EndPoint& sender) {
    std::vector<ButtonInfo> buttons;
    for (auto left = reader.read<std::int32_t>(); left > 0; --left) {
        ButtonInfo& button = buttons.emplace_back(ButtonInfo{reader.readString()});
        button.currentState = readEnum<ButtonState>(reader);
        button.previousState = readEnum<ButtonState>(reader);
    }
    const auto isSound = [](const ButtonInfo& button) {
        return isOneOf(button.currentState, ButtonState::Pressed) &&
               isOneOf(button.previousState, ButtonState::Pressed);
    };
    if (const auto bad = std::ranges::find_if_not(buttons, isSound); bad != buttons.end()) {
        refuse(
            MessageType::Button, sender,
            fmt::format("{} in state {} after {}", shown(bad->buttonName),
                        static_cast<int>(bad->currentState), static_cast<int>(bad->previousState)));
        return;
    }
    if (const std::string* name = firstNameBeyond(buttons_, buttons, &ButtonInfo::buttonName)) {
        refuse(MessageType::Button, sender, shown(*name), beyondCeiling());
        return;
    }
    for (const ButtonInfo& button : buttons) {
        buttons_[button.buttonName] = button;
    }
}

void Server::readAxes(engine::MemoryReader& reader, const engine::EndPoint& sender) {
    std::vector<AnalogInfo> axes;
    for (auto left = reader.read<std::int32_t>(); left > 0; --left) {
        AnalogInfo& axis = axes.emplace_back(AnalogInfo{reader.readString()});
        axis.currentState = reader.read<float>();
        axis.previousState = reader.read<float>();
    }
    const auto isSound = [](const AnalogInfo& axis) {
        return within(axis.currentState, -axisLimit, axisLimit) &&
               within(axis.previousState, -axisLimit, axisLimit);
    };
    if (const auto bad = std::ranges::find_if_not(axes, isSound); bad != axes.end()) {
        refuse(MessageType::Axises, sender,
               fmt::format("{} at {} after {}", shown(bad->analogName), bad->currentState,
                           bad->previousState));
        return;
    }
    if (const std::string* name = firstNameBeyond(analogs_, axes, &AnalogInfo::analogName)) {
        refuse(MessageType::Axises, sender, shown(*name), beyondCeiling());
        return;
    }
    for (const AnalogInfo& axis : axes) {
        analogs_[axis.analogName] = axis;
    }
}

void Server::refuse(MessageType type, const engine::EndPoint& sender, const std::string& example,
                    std::string_view fault) {
    if (isFirstRefusal(nameOf(type), sender)) {
        engine::log::warning(
            "remote control: dropped {} from {}:{} with {} ({}); later ones from it are dropped "
            "without a word",
            nameOf(type), sender.address, sender.port, fault, example);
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
