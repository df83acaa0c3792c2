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

}  // namespace
}  // namespace quillon
