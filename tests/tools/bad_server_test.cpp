/*
 * Runs GPRConnection against local servers that hang up, stall, trickle or send nonsense, and
 * checks that the caller gets nothing damaged and that later requests still go through. BadPeer
 * sends prepared bytes, RecordingServer follows the exchange with a fault on demand, and
 * ListAnswer speaks it inside a TcpServer with chosen parts left out. The connection greets the
 * server before it serves any request, so tests that count commands or place a fault have to
 * reckon with that greeting. Answers arrive while the runtime runs, which is why the tests wait
 * with runUntil.
 */
#include "recording_server.hpp"
#include "support/bad_peer.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {
namespace {

using engine::BinaryWriter;
using enum BadPeer::Manner;

class BadServerTest : public EngineTest {
protected:
    // Returns a copy, because the writers passed in are mostly temporaries whose bytes are gone
    // after the full expression.
    static std::string textOf(const BinaryWriter& answer) {
        return std::string(engine::textOf(answer.bytes()));
    }

    /// Makes one request of every kind. They are served in order, so `fetched` is set last.
    void askEverything(const BadPeer& peer) {
        // The old connection goes before the runtime is restarted, and fetched is emptied before
        // the new requests, so that a result of the previous peer can't pass for one of this peer.
        connection.reset();
        restart();
        fetched.reset();
        connection = GPRConnection::constructWithServerIP("127.0.0.1", peer.port(), "");
        connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
        connection->fetchDeviceList({});
        connection->fetchGamePlayList(connection->deviceInfo, {});
        connection->fetchGamePlay(1, [this](const GamePlayInfo& info) { fetched = info; });
    }

    /// A recording of 500 bytes is announced.
    const std::string head = textOf(BinaryWriter().write(1).write(std::int64_t{0}).write(500));
    std::shared_ptr<GPRConnection> connection;
    std::optional<GamePlayInfo> fetched;
};

TEST_F(BadServerTest, EveryRequestEndsAndNoDamagedRecordingComesBack) {
    // The noise of 504 bytes has the length of a whole answer, 500 for the recording and 4 for the
    // closing field, so the damage lies in the content alone. The answer with the largest int
    // announces far more bytes than follow.
    constexpr int most = std::numeric_limits<int>::max();
    for (const auto& [manner, answer] : std::vector<std::pair<BadPeer::Manner, std::string>>{
             {down, ""},
             {hangsUp, ""},
             {hangsUp, head + "cut short"},
             {hangsUp, head + BadPeer::noise(504)},
             {hangsUp, textOf(BinaryWriter().write(most).write(std::int64_t{-1}).write(most))},
             {hangsUp, BadPeer::noise(5000)}}) {
        SCOPED_TRACE(testing::PrintToString(answer.substr(0, 30)));
        const BadPeer peer(manner, answer);
        askEverything(peer);
        // The callback comes for a failed request too, with an info that has no gameData; waiting
        // for it shows that the requests before it have ended as well.
        ASSERT_TRUE(runUntil(patiently([this] { return fetched; })));
        EXPECT_FALSE(fetched->gameData);
    }
}

TEST_F(BadServerTest, AStallInMidAnswerHoldsUpNeitherFramesNorTheQuit) {
    // Enough for the greeting and the upload, and the start of a list of devices.
    const BadPeer peer(stalls, textOf(BinaryWriter().write(2).writeString("first")));
    EXPECT_TRUE(doesNotWait([&] {
        askEverything(peer);
        // By the third answer the greeting and the upload are over and the list of devices hangs
        // in the middle. Frames must go on and the runtime must end without waiting for the rest.
        ASSERT_TRUE(runUntil(patiently([&] { return peer.answerCount() == 3; })));
        runFrames(10);
        endRuntime();
    }));
    EXPECT_FALSE(fetched);
}

/// Short, so that a stall costs the test little.
constexpr std::chrono::milliseconds timeout{300};
constexpr GPRConnection::Timeouts shortTimeouts{timeout, timeout, timeout};

// Works for both server types, as it needs no more than port(). The text has to match the
// connection's log message word for word.
template <class Server>
std::string failureAt(const Server& server, const std::string& error) {
    return fmt::format("recording server 127.0.0.1:{}: {}", server.port(), error);
}

TEST_F(BadServerTest, AStalledRequestCostsOnlyItselfAndNamesTheServer) {
    using Fault = RecordingServer::Fault;
    for (const Fault fault : {Fault::silence, Fault::half}) {
        SCOPED_TRACE(static_cast<int>(fault));
        RecordingServer server;
        const auto connection =
            GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "", shortTimeouts);
        // The greeting must have reached the server first, or it would be the one to meet the
        // fault instead of the first upload.
        ASSERT_TRUE(runUntil(patiently([&] { return !server.commands().empty(); })));
        server.nextFault = fault;
        const auto begun = std::chrono::steady_clock::now();
        connection->sendGameRecord(std::make_shared<Recording>(), 1.0f);
        connection->sendGameRecord(std::make_shared<Recording>(), 2.0f);
        ASSERT_TRUE(runUntil(patiently([&] { return server.recordings().size() == 2; })));

        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
        EXPECT_TRUE(logged(failureAt(server, "no whole answer within 300 ms")));
        // One greeting and two uploads: the server has the recording whose answer stalled, and it
        // is not sent again.
        EXPECT_THAT(server.commands(), testing::ElementsAre(1, 2, 2));
    }
}

/// Answers each kind of request with the first `given` of `count` entries (a recording is cut in
/// half when that is fewer), and its closing field when `closed`; and sends it at once, or a byte
/// every 20 ms.
struct ListAnswer {
    int count = 1;
    int given = 1;
    bool closed = true;
    bool trickled = false;

    // Serves one request and hangs up. The fields that follow a command are read here in the order
    // in which the client sends them, so this must keep step with the protocol.
    void talk(TcpServer::Client& client) const {
        BinaryWriter reply;
        const int command = client.read<int>();
        if (command == GPRConnection::C_TEST) {
            client.readString();
        } else if (command == GPRConnection::C_DEVICE_LIST_REQUEST) {
            client.read<int>();
            reply.write(count);
            for (int entry = 0; entry < given; ++entry) {
                reply.writeString("id").writeString("slate").writeString("Fern");
            }
        } else if (command == GPRConnection::C_GAMEPLAY_LIST_REQUEST) {
            client.readString();
            client.read<int>();
            reply.write(count);
            for (int entry = 0; entry < given; ++entry) {
                reply.write(entry).write(std::int64_t{0}).write(std::int64_t{9}).write(1.5f);
            }
        } else {
            client.read<int>();
            const engine::Bytes recording = Recording().serialize();
            reply.write(7).write(std::int64_t{0}).write(static_cast<int>(recording.size()));
            const engine::ByteView whole(recording);
            // The size written above is that of the whole recording even when half of it follows,
            // so the client runs into the end of the stream.
            reply.writeBytes(given < count ? whole.first(whole.size() / 2) : whole);
        }
        // The greeting gets its closing field whatever closed says, so a missing one affects just
        // the requests under test.
        if (closed || command == GPRConnection::C_TEST) {
            reply.write(static_cast<int>(GPRConnection::S_RESULT_SUCCESS));
        }
        const engine::Bytes& bytes = reply.bytes();
        // Single bytes keep arriving well within the 300 ms, so a limit on each read would not end
        // the wait. The list of plays has 4 + 24 + 4 = 32 bytes and takes about 640 ms, while the
        // greeting's 4 bytes take 80 ms and get through.
        for (std::size_t sent = 0; trickled && sent < bytes.size(); ++sent) {
            client.trickle(engine::textOf(engine::ByteView(bytes).subspan(sent, 1)), 1,
                           std::chrono::milliseconds(20));
        }
        if (!trickled) {
            client.send(reply);
        }
        client.hangUp();
    }
};

TEST_F(BadServerTest, AnAnswerThatIsNotWholeGivesTheCallerNothing) {
    // An empty error marks the answer that is whole. A count of 100,000 is still accepted and
    // fails when the entries run out, while 100,001 is refused for the count itself.
    for (const auto& [answer, error] : std::vector<std::pair<ListAnswer, std::string>>{
             {{}, ""},
             {{.count = 100'000}, "End of file"},
             {{.count = 3, .given = 0}, "End of file"},
             {{.closed = false}, "End of file"},
             {{.given = 0}, "End of file"},
             {{.trickled = true}, "no whole answer within 300 ms"},
             {{.count = 100'001, .given = 0}, "a list of 100001 entries"}}) {
        SCOPED_TRACE(
            fmt::format("{} {} {} {}", answer.count, answer.given, answer.closed, answer.trickled));
        const TcpServer server([&answer](TcpServer::Client& client) { answer.talk(client); });
        const auto connection =
            GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "", shortTimeouts);
        // The outer optional tells that the callback was called, the inner one whether it was
        // given a list.
        std::optional<std::optional<GPConnectionBase::DeviceInfoList>> devices;
        std::optional<GPConnectionBase::GamePlayList> plays;
        std::optional<GamePlayInfo> fetched;
        connection->fetchDeviceList([&devices](const auto& list) { devices = list; });
        connection->fetchGamePlayList(connection->deviceInfo,
                                      [&plays](const auto& list) { plays = list; });
        connection->fetchGamePlay(7, [&fetched](const GamePlayInfo& info) { fetched = info; });
        // Requests are served in order, and this one always answers.
        ASSERT_TRUE(runUntil(patiently([&fetched] { return fetched.has_value(); })));

        ASSERT_TRUE(devices);
        if (error.empty()) {
            ASSERT_TRUE(*devices && plays);
            EXPECT_EQ((*devices)->devices.size(), 1U);
            EXPECT_EQ(plays->gamePlays.size(), 1U);
            EXPECT_EQ(connection->deviceInfo->gameCount, 1);
            EXPECT_EQ(fetched->Id, 7);
            EXPECT_TRUE(fetched->gameData);
            continue;
        }
        EXPECT_FALSE(*devices);
        EXPECT_FALSE(plays);
        // A failed list leaves the count of games at -1, which keeps it apart from a device with
        // no games.
        EXPECT_EQ(connection->deviceInfo->gameCount, -1);
        EXPECT_FALSE(fetched->Id);
        EXPECT_FALSE(fetched->gameData);
        // At least the two lists fail with this error. The recording may fail with another: for
        // the count of 100,001 it is cut in half and ends with "End of file".
        EXPECT_GE(countLogged(failureAt(server, error)), 2);
    }
}

TEST_F(BadServerTest, AServerThatAcceptsNobodyCostsOnlyTheRequestsMadeMeanwhile) {
    RecordingServer server(TcpServer::Start::full);
    const auto connection =
        GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "", shortTimeouts);
    const std::string failure = failureAt(server, "no connection within 300 ms");
    // The greeting has to fail before the server starts to accept, or it would still get through
    // and nothing would be tested. The upload made afterwards must arrive over the same connection
    // object.
    ASSERT_TRUE(runUntil(patiently([&] { return logged(failure); })));

    server.startAccepting();
    connection->sendGameRecord(std::make_shared<Recording>(), 1.0f);
    EXPECT_TRUE(runUntil(patiently([&] { return server.recordings().size() == 1; })));
}

}  // namespace
}  // namespace quillon
