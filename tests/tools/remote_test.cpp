#include "engine/input/inject.hpp"
#include "input/touch/button_manager.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"
#include "tools/remote/remote_client.hpp"
#include "tools/remote/remote_control_handler.hpp"

namespace quillon::Norvak::Remote {
namespace {

namespace inject = engine::input::inject;
using engine::BinaryWriter;

class RemoteTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        spawn("components: [Camera]");
        handler =
            spawn<KXRemoteControlHandler>("components: [{KXRemoteControlHandler: {port: 0}}]");
    }

    int port() const { return handler->server()->localPort(); }

    static BinaryWriter message(MessageType type) {
        return BinaryWriter()
            .write<std::int64_t>(0)
            .write(static_cast<std::uint8_t>(type))
            .write<std::int64_t>(1);
    }

    void send(const BinaryWriter& datagram) {
        const auto kept = std::make_shared<engine::Bytes>(datagram.bytes());
        socket.send(*kept, {"127.0.0.1", port()}, [kept] {});
    }

    Ref<KXRemoteControlHandler> handler;
    engine::UdpSocket socket;
};

TEST_F(RemoteTest, WhatTheSenderDoesArrivesAndItsLossesAreReported) {
    Client client("localhost", port());
    inject::acceleration({0.5f, 0.0f, -1.0f});
    inject::touchDown(1, {640.0f, 360.0f});
    inject::key(engine::input::Key::Right, true);
    inject::key(engine::input::Key::JoystickButton0, true);
    runFrames();
    client.Update();
    const auto& touches = ButtonManager::Singelton()->bacupTouches;
    ASSERT_TRUE(runUntil(patiently([&] { return !touches.empty(); })));

    EXPECT_EQ(touches[0].position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(handler->acceleration(), Vec3(0.5f, 0.0f, -1.0f));
    EXPECT_TRUE(handler->getButton("joystick button 0").Down());
    EXPECT_FALSE(handler->getButton("joystick button 15").IsPressed());
    EXPECT_EQ(handler->server()->getAxis("Horizontal").Value(), 1.0f);

    run(2.1f);
    ASSERT_TRUE(runUntil(patiently([&] { return client.SuccessfulPackageCount() > 0; })));
    EXPECT_EQ(client.SentPackageCount(), 4);
    EXPECT_EQ(client.SuccessfulPackageCount(), 4);
}

TEST_F(RemoteTest, CutAndBoastfulDatagramsChangeNothing) {
    send(message(MessageType::Touches).write(1).write(7).write(0).write(0.5f).write(0.5f).write(0));
    send(message(MessageType::Acceleration).write(1.0f).write(2.0f).write(3.0f));
    send(message(MessageType::Acceleration).write(9.0f));
    send(message(MessageType::Touches).write(2'000'000'000));
    send(message(MessageType::Touches).write(-1));
    send(message(MessageType::Button).write(1).writeString("last").write(1).write(0));
    ASSERT_TRUE(runUntil(patiently([this] { return handler->getButton("last").IsPressed(); })));

    EXPECT_EQ(handler->acceleration(), Vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(handler->server()->Touches().size(), 1U);
    EXPECT_EQ(handler->server()->Touches()[0].id, 7);
}

}  // namespace
}  // namespace quillon::Norvak::Remote
