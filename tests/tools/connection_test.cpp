/*
 * Drives the recording client over loopback: recordings go up, and lists of devices, lists of
 * plays and single games come back through callbacks. A test that wants to fetch something sends a
 * recording first, then runs frames until a callback or the server shows the effect. Callbacks
 * fill locals by reference, so a test has to wait for its answers before it returns. The last two
 * tests need no server: one steps a player through recorded events, the other checks when two
 * states of a body count as the same.
 */
#include "recording_server.hpp"
#include "support/engine_test.hpp"
#include "tools/recording/game_play_recorder.hpp"
#include "tools/recording/player.hpp"
#include "tools/recording/tcp_connection.hpp"

namespace quillon {
namespace {

using testing::ElementsAre;
using ConnectionTest = EngineTest;

TEST_F(ConnectionTest, ListsArriveWholeOrNotAtAll) {
    RecordingServer server;
    const auto connection =
        GPRConnection::constructWithServerIP("localhost", server.port(), "Quillon");
    connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
    std::vector<GPConnectionBase::Device> devices;
    std::vector<GamePlayInfo> listed;
    connection->fetchDeviceList([&](const auto& list) {
        // A failed assertion leaves just this callback, not the test; the wait below then fails
        // because nothing gets listed.
        ASSERT_TRUE(list);
        devices = list->devices;
        // The second request needs a device out of the first answer, so it has to be made from
        // inside that callback.
        connection->fetchGamePlayList(devices[0],
                                      [&](const auto& plays) { listed = plays.gamePlays; });
    });
    ASSERT_TRUE(runUntil(patiently([&] { return !listed.empty(); })));

    // The test's own requests are 2, 3 and 4. The 1 ahead of them is sent by the connection
    // itself.
    EXPECT_THAT(server.commands(), ElementsAre(1, 2, 3, 4));
    ASSERT_EQ(devices.size(), 1U);
    EXPECT_EQ(devices[0]->Id, connection->DeviceUniqueId());
    EXPECT_EQ(devices[0]->gameCount, 1);
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].time, std::chrono::sys_days(std::chrono::year(2020) / 1 / 1));

    // Each announces two entries more than it brings.
    server.shortfall = 2;
    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // list. A short device list must run the callback and bring nothing, while a short play list
    // must not run its callback.
    std::optional<std::optional<GPConnectionBase::DeviceInfoList>> devicesAgain;
    bool listedAgain = false;
    std::optional<GamePlayInfo> fetched;
    connection->fetchDeviceList([&](const auto& list) { devicesAgain = list; });
    connection->fetchGamePlayList(devices[0], [&](const auto&) { listedAgain = true; });
    // The shortfall does not touch this answer. It is asked for last, so its arrival is the sign
    // that both lists have had their turn.
    connection->fetchGamePlay(0, [&](const GamePlayInfo& info) { fetched = info; });
    ASSERT_TRUE(runUntil(patiently([&] { return fetched.has_value(); })));

    ASSERT_TRUE(devicesAgain);
    EXPECT_FALSE(*devicesAgain);
    EXPECT_FALSE(listedAgain);
    EXPECT_EQ(devices[0]->gameCount, 1);
    EXPECT_TRUE(fetched->gameData);
}

/// Runs three hours ahead of UTC.
class EasternConnectionTest : public EngineTest {
protected:
    // A POSIX zone counts hours west of Greenwich as positive, so -3 puts local time three hours
    // ahead.
    EasternConnectionTest() { setZone("EAST-3"); }
    // TZ belongs to the whole process, so later tests would run in this zone if it were not put
    // back. Null stands for a variable that was not set.
    ~EasternConnectionTest() override { setZone(ownZone_ ? ownZone_->c_str() : nullptr); }

private:
    static void setZone(const char* zone) {
        zone ? setenv("TZ", zone, 1) : unsetenv("TZ");
        // Makes the C library read TZ again.
        tzset();
    }

    // Initialised before the constructor's body changes TZ, and copied into a string because
    // setenv may invalidate what getenv returned.
    std::optional<std::string> ownZone_ =
        getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

TEST_F(EasternConnectionTest, OnlyALocalDateMovesIntoThisZone) {
    RecordingServer server;
    const auto connection = GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "");
    connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
    const std::chrono::sys_days sent = std::chrono::year(2020) / 1 / 1;
    // Pairs of date kind and expected shift: kinds 0 and 1 keep midnight, while kind 2 makes it
    // 03:00.
    for (const auto& [kind, hours] : {std::pair(0, 0), {1, 0}, {2, 3}}) {
        server.dateKind = kind;
        std::optional<DateTime> date;
        connection->fetchGamePlay(0, [&date](const GamePlayInfo& info) { date = info.time; });
        ASSERT_TRUE(runUntil(patiently([&date] { return date.has_value(); })));
        EXPECT_EQ(date, sent + std::chrono::hours(hours)) << kind;
    }
}

TEST_F(ConnectionTest, AnUnusableLinkIsFetchedAgainForTheNextRequest) {
    RecordingServer server;
    WebServer web;
    web.serve("address", "eighteen letters..");
    const auto connection =
        GPRConnection::constructWithIpLink(web.address() + "address", server.port(), "");
    // The unusable text must have been fetched before the next line replaces it, or the test would
    // not see a second fetch.
    ASSERT_TRUE(runUntil(patiently([this] { return logged("no address"); })));

    web.serve("address", "127.0.0.1");
    connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
    connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
    // Both recordings have to arrive, so neither may be lost while the address is fetched again.
    EXPECT_TRUE(runUntil(patiently([&] { return server.recordings().size() == 2; })));
}

TEST_F(ConnectionTest, ASilentServerNeitherRefusesRequestsNorHoldsUpTheQuit) {
    // Declared before the server, so that it outlives the handler that writes to it.
    std::atomic<bool> stuck = false;
    const TcpServer server([&stuck](TcpServer::Client& client) {
        if (client.read<int>() == GPRConnection::C_GAME_RECORD) {
            stuck = true;
            // Far more than an empty recording holds, so the read keeps waiting and no answer is
            // sent.
            client.readBytes(1'000'000);
        }
    });
    const auto connection = GPRConnection::constructWithServerIP("127.0.0.1", server.port(), "");
    for (int count = 0; count < 30; ++count) {
        connection->sendGameRecord(std::make_shared<Recording>(), 0.0f);
    }
    ASSERT_TRUE(runUntil(patiently([&] { return stuck.load(); })));
    // Has to return although one request is stuck halfway and others have been handed over behind
    // it.
    endRuntime();
}

TEST_F(ConnectionTest, APlayerSeeksForwardAtOnceAndBackFromItsSecondEvent) {
    const auto recording = std::make_shared<Recording>();
    // The events lie one second apart: a at 0, b at 1, c at 2 and d at 3.
    for (float time = 0.0f; const char* key : {"a", "b", "c", "d"}) {
        recording->Add({key, 0, time++});
    }
    std::string played;
    GPPlayer player(
        recording, [&](const RecordedEvent& event) { played += event.key(); },
        [] { return 100.0f; }, [&] { played += "."; });
    player.doNextEvent();
    player.minIndex = 1;
    runFrames();
    for (const float time : {2.5f, 2.49f, 1.0f, 3.0f}) {
        player.setTime(time);
        player.update();
        played += " ";
    }
    // A space closes each step. By 2.5 a, b and c have played; 2.49 plays nothing; going back to
    // 1.0 repeats b but not a, because minIndex is 1; 3.0 plays c and d, and the dot is the end
    // callback.
    EXPECT_EQ(played, "abc  b cd. ");
}

TEST(Recorder, OnlyVisibleChangesOfABodyCount) {
    using State = KXGamePlayRecorder::rbState;
    // Each row is compared with 358 and a zero vector. A difference of 0.09 in the vector still
    // counts as the same, 0.1 does not, and neither 353 nor 2 passes for 358.
    for (const auto& [now, same] : {std::pair(State{358.0f, {0.09f, 0.0f}}, true),
                                    {State{358.0f, {0.1f, 0.0f}}, false},
                                    {State{353.0f, {}}, false},
                                    {State{2.0f, {}}, false}}) {
        EXPECT_EQ(KXGamePlayRecorder::isRbStateSame({358.0f, {}}, now), same);
    }
}

}  // namespace
}  // namespace quillon
