/*
 * Sends input to the remote control handler over UDP on loopback, once with the real client and
 * otherwise with datagrams built by hand. A datagram starts with one 8-byte number, followed by
 * messages that each have a type byte, another 8-byte number and their content. The tests check
 * that sound messages change the server's state, that broken ones leave it alone, and that the log
 * gets one line rather than one for each datagram. UDP gives no answer, so a test sends a
 * recognisable sound message last and waits until that one shows. The datagrams before it have
 * then been handled, which relies on loopback keeping their order.
 */
#include <functional>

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
        // Port 0 lets the system pick a free one, which port() reads back.
        handler =
            spawn<KXRemoteControlHandler>("components: [{KXRemoteControlHandler: {port: 0}}]");
    }

    int port() const { return handler->server()->localPort(); }

    static BinaryWriter message(MessageType type) {
        // Builds the datagram's opening number and the head of its first message; callers append
        // the content.
        return BinaryWriter()
            .write<std::int64_t>(0)
            .write(static_cast<std::uint8_t>(type))
            .write<std::int64_t>(1);
    }

    void send(const BinaryWriter& datagram) {
        const auto kept = std::make_shared<engine::Bytes>(datagram.bytes());
        // The callback holds the bytes, so they live until the socket lets go of it, even if the
        // writer passed in is long gone.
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
    // The engine has to take in the injected input before the client's update can read and send
    // it.
    runFrames();
    client.Update();
    // A reference rather than a copy, so that the wait sees touches as they arrive.
    const auto& touches = ButtonManager::Singelton()->bacupTouches;
    ASSERT_TRUE(runUntil(patiently([&] { return !touches.empty(); })));

    EXPECT_EQ(touches[0].position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(handler->acceleration(), Vec3(0.5f, 0.0f, -1.0f));
    // Button 0 was pressed and reads as just gone down, while button 15 was not touched and reads
    // as released.
    EXPECT_TRUE(handler->getButton("joystick button 0").Down());
    EXPECT_FALSE(handler->getButton("joystick button 15").IsPressed());
    // The right arrow key arrives as a full push on the horizontal axis.
    EXPECT_EQ(handler->server()->getAxis("Horizontal").Value(), 1.0f);

    // The server's report on what it received comes back after about two seconds, and the client's
    // count of successes depends on it.
    run(2.1f);
    ASSERT_TRUE(runUntil(patiently([&] { return client.SuccessfulPackageCount() > 0; })));
    EXPECT_EQ(client.SentPackageCount(), 4);
    EXPECT_EQ(client.SuccessfulPackageCount(), 4);
}

TEST_F(RemoteTest, CutAndBoastfulDatagramsChangeNothing) {
    send(message(MessageType::Touches).write(1).write(7).write(0).write(0.5f).write(0.5f).write(0));
    send(message(MessageType::Acceleration).write(1.0f).write(2.0f).write(3.0f));
    // One number where three belong. The 9 must not reach x, so nothing is applied before the
    // message has been read whole.
    send(message(MessageType::Acceleration).write(9.0f));
    // The count promises two billion touches and none follow, so it must not be relied on for
    // reserving memory or clearing the old ones.
    send(message(MessageType::Touches).write(2'000'000'000));
    send(message(MessageType::Touches).write(-1));
    send(message(MessageType::Button).write(1).writeString("last").write(1).write(0));
    ASSERT_TRUE(runUntil(patiently([this] { return handler->getButton("last").IsPressed(); })));

    EXPECT_EQ(handler->acceleration(), Vec3(1.0f, 2.0f, 3.0f));
    // The touch from the first datagram is still there: neither the huge count nor the negative
    // one emptied the list.
    ASSERT_EQ(handler->server()->Touches().size(), 1U);
    EXPECT_EQ(handler->server()->Touches()[0].id, 7);
    // Three datagrams were broken, but one sender gets one line. The space after the port keeps a
    // longer port number from matching.
    EXPECT_EQ(countLogged(
                  fmt::format("dropped the rest of a datagram from 127.0.0.1:{} ", socket.port())),
              1);
}

TEST_F(RemoteTest, AMessageOfUnknownTypeEndsItsDatagram) {
    // Each hides a whole message behind the unknown one, which would press its button.
    const auto hiding = [](int type, const char* name) {
        const BinaryWriter hidden = BinaryWriter()
                                        .write(static_cast<std::uint8_t>(MessageType::Button))
                                        .write<std::int64_t>(3)
                                        .write(1)
                                        .writeString(name)
                                        .write(1)
                                        .write(0);
        // A sound message comes first, then the unknown type, then the hidden message. Reading on
        // past the unknown one would press the hidden button.
        return message(MessageType::Button)
            .write(1)
            .writeString("before")
            .write(1)
            .write(0)
            .write(static_cast<std::uint8_t>(type))
            .write<std::int64_t>(2)
            .writeBytes(hidden.bytes());
    };
    const std::vector<std::pair<int, const char*>> unknown{
        {0, "zero"}, {3, "report"}, {6, "six"}, {255, "last"}};
    for (const auto& [type, name] : unknown) {
        send(hiding(type, name));
    }
    send(message(MessageType::Button).write(1).writeString("after").write(1).write(0));
    ASSERT_TRUE(runUntil(patiently([this] { return handler->getButton("after").IsPressed(); })));

    // What stood ahead of the unknown message has been applied; just the rest of the datagram is
    // dropped.
    EXPECT_TRUE(handler->getButton("before").IsPressed());
    for (const auto& [type, name] : unknown) {
        EXPECT_FALSE(handler->getButton(name).IsPressed()) << type;
    }
    EXPECT_EQ(countLogged(fmt::format("dropped the rest of a datagram from 127.0.0.1:{} (a message "
                                      "of unknown type 0); later ones",
                                      socket.port())),
              1);
    // Four datagrams ended in this way, and the single line names type 0 because that one was sent
    // first.
    EXPECT_EQ(countLogged("of unknown type"), 1);
}

TEST_F(RemoteTest, NumbersOutOfRangeAreDroppedWithOneLineForEachSenderAndKind) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // On the wire come the finger, the phase, x, y and the type. Positions are fractions of the
    // screen and may lie up to one screen outside it: -1 and 2 pass, 2.01 does not. Phase 4 and
    // type 2 are the highest that pass.
    const auto touch = [](float x, float y, int phase = 1, int type = 0) {
        return message(MessageType::Touches)
            .write(1)
            .write(4)
            .write(phase)
            .write(x)
            .write(y)
            .write(type);
    };
    // A touch message with any number of fingers, all sound, so that their number alone decides
    // whether it passes.
    const auto crowd = [](int count) {
        BinaryWriter writer = message(MessageType::Touches).write(count);
        for (int finger = 0; finger < count; ++finger) {
            writer.write(finger).write(1).write(0.5f).write(0.5f).write(0);
        }
        return writer;
    };
    // 32 in either direction passes, 1e30 does not, and a single bad component drops the whole
    // vector.
    const auto acceleration = [](float x, float y, float z) {
        return message(MessageType::Acceleration).write(x).write(y).write(z);
    };
    // Values slightly past 1 are allowed: -1.1 passes and 1.2 does not. The earlier value is
    // checked as well as the current one.
    const auto axis = [](float now, float before) {
        // The first is sound, so that the message is dropped for the second.
        return message(MessageType::Axises)
            .write(2)
            .writeString("Vertical")
            .write(0.5f)
            .write(0.0f)
            .writeString("Horizontal")
            .write(now)
            .write(before);
    };
    // Both states are whole numbers on the wire, and just 0 and 1 pass.
    const auto button = [](int now, int before) {
        return message(MessageType::Button).write(1).writeString("b").write(now).write(before);
    };
    const Server& server = *handler->server();
    // Puts the state into one text, so that a single comparison notices a change in any part of
    // it. Text also compares equal to itself when it holds nan, which numbers do not.
    const auto state = [&server] {
        const Vec3 acceleration = server.Acceleration();
        std::string text = fmt::format("{} {} {} {} {} {} {}", acceleration.x, acceleration.y,
                                       acceleration.z, server.getAxis("Horizontal").currentState,
                                       server.getAxis("Vertical").currentState,
                                       static_cast<int>(server.getButton("b").currentState),
                                       static_cast<int>(server.getButton("b").previousState));
        for (const Server::Touch& each : server.Touches()) {
            text += fmt::format(" {} {} {} {}", each.position.x, each.position.y,
                                static_cast<int>(each.phase), static_cast<int>(each.type));
        }
        return text;
    };

    // Each sound one changes something.
    for (int mark = 1; const auto& [datagram, through] : std::vector<std::pair<BinaryWriter, bool>>{
                           {touch(0.5f, 0.25f), true},
                           {touch(nan, 0.5f), false},
                           {touch(0.5f, -inf), false},
                           {touch(1e30f, 0.5f), false},
                           {touch(2.01f, 0.5f), false},
                           {touch(0.5f, 0.5f, 5), false},
                           {touch(0.5f, 0.5f, 1, 3), false},
                           {touch(-1.0f, 2.0f, 4, 2), true},
                           {crowd(static_cast<int>(Server::mostTouches) + 1), false},
                           {crowd(static_cast<int>(Server::mostTouches)), true},
                           {acceleration(0.1f, -0.9f, 0.2f), true},
                           {acceleration(nan, 0.0f, 0.0f), false},
                           {acceleration(0.0f, inf, 0.0f), false},
                           {acceleration(0.0f, 0.0f, -1e30f), false},
                           {acceleration(-32.0f, 32.0f, 0.0f), true},
                           {axis(1.0f, 0.0f), true},
                           {axis(nan, 0.0f), false},
                           {axis(0.0f, -inf), false},
                           {axis(1.2f, 1.0f), false},
                           {axis(-1.1f, 1.0f), true},
                           {button(1, 0), true},
                           {button(2, 1), false},
                           {button(0, -1), false},
                           {button(0, 1), true}}) {
        // Names the row in a failure, since the rows share the same lines.
        SCOPED_TRACE(mark);
        const std::string before = state();
        // Differs for each row, 0.01 for the first and 0.02 for the second, so that the wait
        // cannot be satisfied by the marker of an earlier row.
        const float marker = static_cast<float>(mark++) / 100.0f;
        send(datagram);
        send(message(MessageType::Axises).write(1).writeString("mark").write(marker).write(0.0f));
        // Exact comparison works because the float travels unchanged, byte for byte.
        ASSERT_TRUE(runUntil(patiently([&] { return server.getAxis("mark").Value() == marker; })));
        // The rows build on each other: a sound one has to differ from the state that the rows
        // before it left behind.
        EXPECT_EQ(state() != before, through) << state();
    }

    const std::string from = fmt::format(" from 127.0.0.1:{} ", socket.port());
    for (const char* kind : {"touches", "acceleration", "axes", "buttons"}) {
        // Seven touch rows were refused, for example, and they still share one line.
        EXPECT_EQ(countLogged(std::string("dropped ") + kind + from), 1) << kind;
    }
    // The line describes the first refusal, the second row of the table.
    EXPECT_TRUE(logged("dropped touches" + from +
                       "with a number out of range (finger 4 at (nan, "
                       "0.5) of the screen, in phase 1, of type 0)"));

    // A second socket has a port of its own and so counts as another sender, which gets its own
    // line.
    engine::UdpSocket other;
    const auto kept = std::make_shared<engine::Bytes>(touch(nan, nan).bytes());
    other.send(*kept, {"127.0.0.1", port()}, [kept] {});
    EXPECT_TRUE(runUntil(patiently([this] { return countLogged("dropped touches") == 2; })));
}

TEST_F(RemoteTest, NewNamesPastTheCeilingAreDroppedAndTheKeptOnesStillChange) {
    constexpr int most = static_cast<int>(Server::mostNamesKept);
    // Names a run of buttons or axes: first 5 and count 2 give n5 and n6, each with the same value
    // now and 0 before.
    const auto named = [](MessageType type, int first, int count, int value) {
        BinaryWriter writer = message(type).write(count);
        for (int number = first; number < first + count; ++number) {
            writer.writeString(fmt::format("n{}", number));
            if (type == MessageType::Button) {
                writer.write(value).write(0);
            } else {
                writer.write(static_cast<float>(value)).write(0.0f);
            }
        }
        return writer;
    };
    const Server& server = *handler->server();
    const auto button = [&](int number) {
        return static_cast<int>(server.getButton(fmt::format("n{}", number)).currentState);
    };
    // Cast to int so that axes and buttons can be checked through the same kind of function below.
    const auto axis = [&](int number) {
        return static_cast<int>(server.getAxis(fmt::format("n{}", number)).currentState);
    };
    // Buttons and axes each have a ceiling of their own, so both are filled. If it were 4, n0 to
    // n2 would go in, n3 with n4 would be refused together, n3 alone would take the last place,
    // and n0 could still be changed.
    for (const MessageType type : {MessageType::Button, MessageType::Axises}) {
        send(named(type, 0, most - 1, 1));
        send(named(type, most - 1, 2, 1));  // One too many, so the message goes whole.
        send(named(type, most - 1, 1, 1));
        send(named(type, 0, 1, 0));
    }
    // Axes go last, and their first name is set, then cleared.
    ASSERT_TRUE(runUntil(patiently([&] { return axis(most - 1) == 1 && axis(0) == 0; })));
    for (const auto& read : {std::function<int(int)>(button), std::function<int(int)>(axis)}) {
        EXPECT_EQ(read(0), 0);
        EXPECT_EQ(read(most - 1), 1);
        // The name past the ceiling was not kept, so it reads as 0, although it was sent with a 1.
        EXPECT_EQ(read(most), 0);
    }
    const std::string from = fmt::format(" from 127.0.0.1:{} ", socket.port());
    for (const char* kind : {"buttons", "axes"}) {
        EXPECT_TRUE(
            logged(fmt::format("dropped {}{}with a name past the {} that are kept "
                               "(\"n{}\")",
                               kind, from, most, most)))
            << kind;
    }
}

}  // namespace
}  // namespace quillon::Norvak::Remote
