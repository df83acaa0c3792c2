#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

#include "engine/net/tcp_client.hpp"
#include "tools/recording/connection.hpp"

namespace quillon {

class MainThreadQueue;

/// Talks to the recording server: one TCP connection for each request, one request after another,
/// on a thread of its own. The wire format is in docs/tools.md.
class GPRConnection : public GPConnectionBase, public engine::Object {
public:
    enum class State { fetchingIp, readyToSend, needToGetIPFromLink };

    enum Command : std::int32_t {
        C_TEST = 1,
        C_GAME_RECORD,
        C_DEVICE_LIST_REQUEST,
        C_GAMEPLAY_LIST_REQUEST,
        C_GAMEPLAY_REQUEST,
    };
    enum Reply : std::int32_t { S_RESULT_SUCCESS = 1, S_RESULT_FAIL };

    using Timeouts = engine::TcpClient::Timeouts;

    // A request that takes longer at one of its steps is given up, and the next one goes.
    static constexpr std::chrono::milliseconds connectTimeout{10'000};
    static constexpr std::chrono::milliseconds sendTimeout{20'000};
    /// For the whole answer, so this is also what a recording may take to download.
    static constexpr std::chrono::milliseconds answerTimeout{20'000};
    /// The greeting at the start waits no longer than this at any step.
    static constexpr std::chrono::milliseconds testTimeout{3'000};
    static constexpr Timeouts defaultTimeouts{connectTimeout, sendTimeout, answerTimeout};

    static std::shared_ptr<GPRConnection> constructWithServerIP(
        std::string address, int port, std::string gameName,
        const Timeouts& timeouts = defaultTimeouts);
    /// The text behind the web link is the server's address.
    static std::shared_ptr<GPRConnection> constructWithIpLink(
        std::string link, int port, std::string gameName,
        const Timeouts& timeouts = defaultTimeouts);
    ~GPRConnection() override;

    void sendGameRecord(std::shared_ptr<const Recording> recording, float totalTime) override;
    void fetchGamePlayList(Device device, Callback<void(const GamePlayList&)> result) override;
    void fetchGamePlay(std::int32_t id, Callback<void(const GamePlayInfo&)> result,
                       Callback<void(float)> progress = {}) override;
    void fetchDeviceList(Callback<void(const std::optional<DeviceInfoList>&)> result) override;

private:
    using Request = std::function<void()>;

    GPRConnection(std::string gameName, std::string address, std::string link, int port,
                  State state, const Timeouts& timeouts);

    void doAsync(Request request);
    void addressArrived(const std::string& text);
    void shutDown();

    // On the worker.
    void run();
    void doOnMain(Callback<> work);
    /// The server's address and port, and the link that gave them.
    std::string peer();
    void logFailure(const std::exception& failure);
    /// For requests that answer whatever they have read before a failure.
    void logFailureOf(engine::FunctionRef<void()> work);
    void open(const engine::BinaryWriter& request, const Timeouts& timeouts);
    void sendTestData();
    void sendGameRecordSync(const Recording& recording, float totalTime);
    std::optional<DeviceInfoList> fetchDeviceListSync();
    std::optional<GamePlayList> fetchGamePlayListSync(const std::string& deviceId);
    GamePlayInfo fetchGamePlaySync(std::int32_t id);

    const std::string link_;
    const int port_;
    const Timeouts timeouts_;
    const std::shared_ptr<MainThreadQueue> mainThread_;
    engine::TcpClient server_;

    std::mutex mutex_;  ///< Guards the four below.
    std::string ip_;
    State state_;
    std::queue<Request> actions_;
    bool destroyed_ = false;

    std::condition_variable wake_;
    std::thread thread_;
};

}  // namespace quillon
