/*
 * Puts arbitrary bytes through three consumers: the parser and player of recordings, the client of
 * a recording server, and the two ends of the remote control. Each fuzzer offers well-formed seeds
 * and a feed that takes one input, and checks with insist what must hold however broken the bytes
 * are. The recording and remote fuzzers keep a level open across inputs and renew it now and then.
 * The two that use sockets put a known request or datagram behind the input and wait for it, so
 * that one input is dealt with before the next begins.
 */
#include <future>

#include "engine/render/screen.hpp"
#include "fuzz/fuzzer.hpp"
#include "support/loopback.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/tcp_connection.hpp"
#include "tools/remote/remote_client.hpp"
#include "tools/remote/remote_control_handler.hpp"

namespace quillon::fuzz {
namespace {

using engine::BinaryWriter;
using engine::input::TouchPhase;

// Passed to onceIn by the fuzzers that play a level, so one level serves many inputs. What an
// input leaves behind in the level can therefore be met by the next one.
constexpr int inputsPerLevel = 300;

/// Every kind of event but the loading of a level.
Recording everyEvent() {
    using namespace KXGamePlayCommands;
    using namespace payloads;
    Recording recording;
    // Entries are added in the order listed, which the two TOUCH entries need: the touch has to
    // begin at {20, 30} before it ends at {25, 30}. FPS_RECORD stands at index 0, the place where
    // the second recording seed puts LOAD_MAP.
    for (const auto& [key, payload] :
         BSONValue::Map{{FPS_RECORD, 60},
                        {SCREEN_RES, GPRecorder::toBson(Vec2(800, 600))},
                        {CHR_RB, rbState{10, {3, 1}}.toBson()},
                        {MO_RB, rbStateWithIndex{{5, {25, -1}}, 0}.toBson()},
                        {CAMERA_POS, GPRecorder::toBson(Vec3(3, 2, -10))},
                        {NEW_KX, MushroomGrow{{{5, 0}, {0, 1}}}.toBson()},
                        {TOUCH, TouchInfo{1, {20, 30}, TouchPhase::Began}.toBson()},
                        {TOUCH, TouchInfo{1, {25, 30}, TouchPhase::Ended}.toBson()}}) {
        recording.Add({key, payload, 0.0f});
    }
    return recording;
}

class RecordingFuzzer : public Fuzzer {
    Seeds seeds() override {
        // The two seeds differ in the LOAD_MAP at index 0, so that both branches of feed are
        // reached: playing in the level that is there, and opening another.
        Recording whole = everyEvent();
        whole.set(0, {KXGamePlayCommands::LOAD_MAP, KXGamePlayPlayback::toBson({0, 0, 0}), 0.0f});
        return {textOf(everyEvent().serialize()), textOf(whole.serialize())};
    }

    void feed(const std::string& input) override {
        GamePlayInfo info;
        const auto bytes = engine::bytesOf(input);
        // Bytes that do not parse end here, before the cost of a level or a playback.
        if (!attempt([&] { info.gameData = GPConnectionBase::ByteArrayToObject(bytes); })) {
            return;
        }
        // A missing level is opened whatever the draw says, because a recording that loads none is
        // given map() further down.
        if (onceIn(inputsPerLevel) || !context().CurrentMap()) {
            playLevel();
        }
        attempt([&] {
            // One that opens no level is played in the level that is there, which is far quicker.
            const auto playback = KXGamePlayPlayback::construct(info, {});
            // This must follow construct, which is what may start a load; before it, the two cases
            // could not be told apart.
            if (!context().loadingLevel()) {
                playback->initMapCallbacks(&map());
            }
            playback->totalTime();
        });
        // The wait is bounded and its result ignored, so a load that does not end in time cannot
        // hold up the run.
        runUntil([] { return !context().loadingLevel(); }, 0.2f);
        runFrames(3);
        // Playbacks are searched for, since the pointer from construct is gone with the lambda,
        // which may also have been left by an exception. Finishing them keeps one from running on
        // into the next input.
        for (const auto& playback : engine::findComponents<KXGamePlayPlayback>()) {
            playback->finish();
        }
    }
};
QUILLON_FUZZER("recording", RecordingFuzzer);

/// The first byte chooses the request, and whether the server then hangs up or falls silent. The
/// rest is the server's answer.
class RecordingServerFuzzer : public Fuzzer {
    // The values start at 0 and requestCount stays last, so that it equals the number of requests,
    // 4, and the remainder by it is a valid request.
    enum Request : std::uint8_t { devices, gamePlays, gamePlay, upload, requestCount };
    /// In the first byte. A stall costs a time-out, so few inputs should have one.
    static constexpr std::uint8_t stallBits = 0xF8;
    // Serves as all three time-outs of the connection. The five-second bound at the end of feed
    // depends on it staying small.
    static constexpr std::chrono::milliseconds timeout{200};

    Seeds seeds() override {
        const std::int64_t date = 637'000'000'000'000'000;
        const engine::Bytes recording = everyEvent().serialize();
        // A listing carries the size in 64 bits and a recording in 32, so the width is part of
        // each seed's format.
        const auto size = static_cast<std::int32_t>(recording.size());
        const auto to = [](Request request) { return BinaryWriter().write<std::uint8_t>(request); };
        Seeds seeds;
        // Taken by value, because the elements of an initializer list are const and the result
        // code is still to be appended. For an upload that code is the whole answer.
        for (BinaryWriter answer :
             {to(devices).write(1).writeString("id").writeString("model").writeString("name"),
              to(gamePlays).write(1).write(7).write(date).write<std::int64_t>(size).write(2.5f),
              to(gamePlay).write(7).write(date).write(size).writeBytes(recording), to(upload)}) {
            seeds.push_back(textOf(answer.write<int>(GPRConnection::S_RESULT_SUCCESS).bytes()));
        }
        return seeds;
    }

    void feed(const std::string& input) override {
        if (input.empty()) {
            return;
        }
        const auto first = static_cast<std::uint8_t>(input.front());
        const std::string answer = input.substr(1);
        // All five bits must be set, so the bytes 0xF8 to 0xFF stall, 8 of 256, and the seeds' 0
        // to 3 do not. The answer has to be in place before a request goes out.
        setAnswer(answer, (first & stallBits) == stallBits);
        const auto begun = std::chrono::steady_clock::now();
        // A first byte of 6 gives 6 % 4 = 2, a gamePlay. There is no case for devices, since the
        // request after the switch is that one.
        switch (first % requestCount) {
            case gamePlays:
                connection_->fetchGamePlayList(
                    connection_->deviceInfo, [answer](const GPConnectionBase::GamePlayList& list) {
                        // A list cut off midway must not be handed over as if it were complete, so
                        // its length is held against the announced count.
                        insist(list.gamePlays.size() == announced(answer) &&
                                   std::ranges::all_of(
                                       list.gamePlays,
                                       [](const auto& play) { return play.Id.has_value(); }),
                               "a listing comes whole");
                    });
                break;
            case gamePlay:
                connection_->fetchGamePlay(7, [](const GamePlayInfo& info) {
                    // The id is checked only when data came with it, as a failed fetch may report
                    // an info without any.
                    insist(!info.gameData || info.Id >= 0, "a recording comes under its id");
                });
                break;
            case upload:
                connection_->sendGameRecord(std::make_shared<Recording>(), 1.0f);
                break;
        }
        // Requests are served in order, and this one is always answered, with the same bytes.
        bool answered = false;
        // The callback refers to a local variable, so feed must not return before it has run; the
        // loop below sees to that.
        connection_->fetchDeviceList(
            [&answered, answer](const std::optional<GPConnectionBase::DeviceInfoList>& list) {
                answered = true;
                insist(!list || (list->devices.size() == announced(answer) &&
                                 std::ranges::all_of(
                                     list->devices,
                                     [](const auto& device) { return device != nullptr; })),
                       "a device list comes whole");
            });
        // The flag is a plain bool, so the callback has to run on this thread, within runFrames.
        // Sleeping alone would never end the loop.
        while (!answered) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            runFrames();
        }
        // Each of the two requests may wait out its time-outs, which come to well under this.
        insist(std::chrono::steady_clock::now() - begun < std::chrono::seconds(5),
               "a request ends within its time-outs");
    }

    /// The count that a list answer starts with.
    static std::size_t announced(const std::string& answer) {
        // With fewer than four bytes the read fails and -1 stays, which the cast turns into the
        // largest size. No real list is that long, so a list delivered for such an answer fails
        // its check.
        std::int32_t count = -1;
        attempt(
            [&] { count = engine::MemoryReader(engine::bytesOf(answer)).read<std::int32_t>(); });
        return static_cast<std::size_t>(count);
    }

    // Both values change under one lock, so that the server's handler cannot pair new bytes with
    // an old stall.
    void setAnswer(const std::string& answer, bool thenStall) {
        const std::lock_guard lock(mutex_);
        answer_ = BinaryWriter().writeBytes(engine::bytesOf(answer));
        stalls_ = thenStall;
    }

    // The reply does not depend on what was asked, only on what setAnswer left.
    void answer(TcpServer::Client& client) {
        client.read<std::int32_t>();
        std::unique_lock lock(mutex_);
        const BinaryWriter answer = answer_;
        // Taking the flag clears it, so one request at most is stalled and the device list request
        // behind it gets its answer.
        const bool stall = std::exchange(stalls_, false);
        // Sending and stalling may take long, and setAnswer would have to wait if the lock were
        // still held.
        lock.unlock();
        client.send(answer);
        stall ? client.stall() : client.hangUp();
    }

    // The order of these members matters. The server's handler uses the three before it, so they
    // are built earlier and destroyed later, and the connection needs the server's port.
    std::mutex mutex_;
    BinaryWriter answer_;
    bool stalls_ = false;
    TcpServer server_{[this](TcpServer::Client& client) { answer(client); }};
    std::shared_ptr<GPRConnection> connection_ = GPRConnection::constructWithServerIP(
        "127.0.0.1", server_.port(), "fuzzed", {timeout, timeout, timeout});
};
QUILLON_FUZZER("recording_server", RecordingServerFuzzer);

/// Sends the input to both ends of the remote control, and lets a level take the touches.
class RemoteFuzzer : public Fuzzer {
    using MessageType = Norvak::Remote::MessageType;

    // Writes the header, a 64-bit 1, the type in one byte and another 64-bit 1, to which the
    // caller appends the body.
    static BinaryWriter datagram(MessageType type) {
        return BinaryWriter()
            .write(std::int64_t{1})
            .write(std::uint8_t(type))
            .write(std::int64_t{1});
    }

    Seeds seeds() override {
        using enum MessageType;
        Seeds seeds;
        // The last seed packs more behind its first message: a byte and a 64-bit 2, then an Axises
        // message numbered 3, without repeating the leading 64-bit value.
        for (const BinaryWriter& seed :
             {datagram(Acceleration).write(0.1f).write(0.2f).write(0.3f),
              datagram(Touches).write(1).write(3).write(0).write(0.6f).write(0.3f).write(0),
              datagram(Touches).write(1).write(3).write(1).write(0.1f).write(0.1f).write(0),
              datagram(Touches).write(1).write(3).write(3).write(0.6f).write(0.3f).write(0),
              datagram(Button).write(1).writeString("joystick button 14").write(1).write(0),
              datagram(Axises).write(1).writeString("Horizontal").write(1.0f).write(0.0f),
              datagram(SuccessRateReport).write(std::int64_t{1}),
              datagram(Acceleration)
                  .write(0.1f)
                  .write(0.2f)
                  .write(0.3f)
                  .write(std::uint8_t{9})
                  .write(std::int64_t{2})
                  .write(std::uint8_t(Axises))
                  .write(std::int64_t{3})
                  .write(1)
                  .writeString("Vertical")
                  .write(1.0f)
                  .write(0.0f)}) {
            seeds.push_back(textOf(seed.bytes()));
        }
        return seeds;
    }

    void feed(const std::string& input) override {
        // The handler belongs to the level just opened, so the two are renewed together. Port 0
        // lets the system choose, which is why the port is asked for on every input.
        if (onceIn(inputsPerLevel) || !handler_) {
            playLevel();
            handler_ =
                spawn<KXRemoteControlHandler>("components: [{KXRemoteControlHandler: {port: 0}}]");
        }
        const Norvak::Remote::Server& server = *handler_->server();
        send(engine::bytesOf(input), server.localPort());
        send(engine::bytesOf(input), client_.localPort());

        // Datagrams are handled in order, so a known one behind the input tells when it is through.
        // Its value must lie in an axis's range.
        const auto mark = static_cast<float>(++marks_ % 1000) / 1000.0f;
        const BinaryWriter marker =
            datagram(MessageType::Axises).write(1).writeString("mark").write(mark).write(0.0f);
        send(marker.bytes(), server.localPort());
        // No frames run here, as the server takes in datagrams without them.
        while (server.getAxis("mark").Value() != mark) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        insistInRange(server);
        runFrames();
    }

    static void insistInRange(const Norvak::Remote::Server& server) {
        using Server = Norvak::Remote::Server;
        // Both comparisons are false for NaN, so a NaN fails the check too.
        const auto within = [](float value, float lowest, float highest) {
            return value >= lowest && value <= highest;
        };
        const Vec3 acceleration = server.Acceleration();
        for (int axis = 0; axis < 3; ++axis) {
            insist(
                within(acceleration[axis], -Server::accelerationLimit, Server::accelerationLimit),
                "the acceleration is in range");
        }
        // Touches arrive as shares of the screen and are held as positions, so the limits are
        // scaled by the size along each axis.
        const Vec2 screen(engine::screen::size());
        for (const Server::Touch& touch : server.Touches()) {
            for (int axis = 0; axis < 2; ++axis) {
                insist(within(touch.position[axis], Server::lowestTouchShare * screen[axis],
                              Server::highestTouchShare * screen[axis]),
                       "a touch is near the screen");
            }
        }
        for (const char* name : {"Horizontal", "Vertical"}) {
            const Norvak::Remote::AnalogInfo axis = server.getAxis(name);
            insist(within(axis.currentState, -Server::axisLimit, Server::axisLimit) &&
                       within(axis.previousState, -Server::axisLimit, Server::axisLimit),
                   "an axis is in range");
        }
    }

    // Returns only once the socket has reported the sending, which keeps the datagrams in order
    // and the viewed bytes alive. The callback shares the promise because wait may return while
    // set_value is still finishing.
    void send(engine::ByteView bytes, int port) {
        const auto sent = std::make_shared<std::promise<void>>();
        const std::future<void> done = sent->get_future();
        socket_.send(bytes, {"127.0.0.1", port}, [sent] { sent->set_value(); });
        done.wait();
    }

    // Declared before the client, which is given its port.
    engine::UdpSocket socket_{0};
    Norvak::Remote::Client client_{"127.0.0.1", socket_.port()};
    Ref<KXRemoteControlHandler> handler_;
    int marks_ = 0;
};
QUILLON_FUZZER("remote", RemoteFuzzer);

}  // namespace
}  // namespace quillon::fuzz
