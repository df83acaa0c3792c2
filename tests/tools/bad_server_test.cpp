#include "recording_server.hpp"
#include "support/bad_peer.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {
namespace {

using engine::BinaryWriter;
using enum BadPeer::Manner;

class BadServerTest : public EngineTest {
protected:
    static std::string textOf(const BinaryWriter& answer) {
        return std::string(engine::textOf(answer.bytes()));
    }

    /// Makes one request of every kind. They are served in order, so `fetched` is set last.
    void askEverything(const BadPeer& peer) {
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
        ASSERT_TRUE(runUntil(patiently([this] { return fetched; })));
        EXPECT_FALSE(fetched->gameData);
    }
}

TEST_F(BadServerTest, AStallInMidAnswerHoldsUpNeitherFramesNorTheQuit) {
    // Enough for the greeting and the upload, and the start of a list of devices.
    const BadPeer peer(stalls, textOf(BinaryWriter().write(2).writeString("first")));
    EXPECT_TRUE(doesNotWait([&] {
        askEverything(peer);
        ASSERT_TRUE(runUntil(patiently([&] { return peer.answerCount() == 3; })));
        runFrames(10);
        endRuntime();
    }));
    EXPECT_FALSE(fetched);
}

/// Short, so that a stall costs the test little.
constexpr std::chrono::milliseconds timeout{300};
constexpr GPRConnection::Timeouts shortTimeouts{timeout, timeout, timeout};

std::string failureAt(const RecordingServer& server, const std::string& error) {
    return fmt::format("recording server 127.0.0.1:{}: {}", server.port(), error);
}

TEST_F(BadServerTest, AStalledRequestCostsOnlyItselfAndNamesTheServer) {
    using Fault = RecordingServer::Fault;
    for (const Fault fault : {Fault::silence, Fault::half}) {
        SCOPED_TRACE(static_cast<int>(fault));
        RecordingServer server;
        const auto connection =
            GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "", shortTimeouts);
        ASSERT_TRUE(runUntil(patiently([&] { return !server.commands().empty(); })));
        server.nextFault = fault;
        const auto begun = std::chrono::steady_clock::now();
        connection->sendGameRecord(std::make_shared<Recording>(), 1.0f);
        connection->sendGameRecord(std::make_shared<Recording>(), 2.0f);
        ASSERT_TRUE(runUntil(patiently([&] { return server.recordings().size() == 2; })));

        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
        EXPECT_TRUE(logged(failureAt(server, "no whole answer within 300 ms")));
        EXPECT_THAT(server.commands(), testing::ElementsAre(1, 2, 2));
    }
}

TEST_F(BadServerTest, AServerThatAcceptsNobodyCostsOnlyTheRequestsMadeMeanwhile) {
    RecordingServer server(TcpServer::Start::full);
    const auto connection =
        GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "", shortTimeouts);
    const std::string failure = failureAt(server, "no connection within 300 ms");
    ASSERT_TRUE(runUntil(patiently([&] { return logged(failure); })));

    server.startAccepting();
    connection->sendGameRecord(std::make_shared<Recording>(), 1.0f);
    EXPECT_TRUE(runUntil(patiently([&] { return server.recordings().size() == 1; })));
}

}  // namespace
}  // namespace quillon
