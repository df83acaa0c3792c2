#include "tools/recording/tcp_connection.hpp"

#include <fmt/chrono.h>

#include "tools/recording/connection_host.hpp"

namespace quillon {

using engine::BinaryWriter;

namespace {

// The protocol has room for these two, but nothing sets them.
constexpr std::int32_t gameId = 0;
constexpr std::int32_t buildId = 0;

constexpr std::string_view testText = "hey";
constexpr std::size_t longestAddress = 17;
/// Entries of one list. Each is read before it takes room, so a list cut short costs only what
/// came.
constexpr std::int32_t longestList = 100'000;

BinaryWriter requestFor(GPRConnection::Command command) {
    return BinaryWriter().write(static_cast<std::int32_t>(command));
}

std::size_t readCount(engine::BinaryReader& reader) {
    const auto count = reader.read<std::int32_t>();
    if (count < 0 || count > longestList) {
        throw engine::ReadError(fmt::format("a list of {} entries", count));
    }
    return static_cast<std::size_t>(count);
}

/// Ticks of 100 ns since the year 1, under two bits that tell the kind of date. A local date
/// travels as UTC and comes out in this device's zone; the others stand as they are.
DateTime readDate(engine::BinaryReader& reader) {
    constexpr std::uint64_t localBit = std::uint64_t{1} << 63;
    constexpr std::uint64_t tickMask = (std::uint64_t{1} << 62) - 1;
    constexpr std::uint64_t ticksPerMillisecond = 10'000;
    const auto stored = reader.read<std::uint64_t>();
    const DateTime date =
        minimumDate + std::chrono::milliseconds((stored & tickMask) / ticksPerMillisecond);
    if ((stored & localBit) == 0) {
        return date;
    }
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch();
    return date + std::chrono::seconds(fmt::localtime(seconds.count()).tm_gmtoff);
}

std::optional<std::chrono::milliseconds> shorter(std::optional<std::chrono::milliseconds> timeout,
                                                 std::chrono::milliseconds most) {
    return timeout ? std::min(*timeout, most) : most;
}

}  // namespace

std::shared_ptr<GPRConnection> GPRConnection::constructWithServerIP(std::string address, int port,
                                                                    std::string gameName,
                                                                    const Timeouts& timeouts) {
    return std::shared_ptr<GPRConnection>(new GPRConnection(
        std::move(gameName), std::move(address), "", port, State::readyToSend, timeouts));
}

std::shared_ptr<GPRConnection> GPRConnection::constructWithIpLink(std::string link, int port,
                                                                  std::string gameName,
                                                                  const Timeouts& timeouts) {
    return std::shared_ptr<GPRConnection>(new GPRConnection(
        std::move(gameName), "", std::move(link), port, State::needToGetIPFromLink, timeouts));
}

GPRConnection::GPRConnection(std::string gameName, std::string address, std::string link, int port,
                             State state, const Timeouts& timeouts)
    : GPConnectionBase(std::move(gameName)),
      link_(std::move(link)),
      port_(port),
      timeouts_(timeouts),
      mainThread_(GPRPlatformDependentMethods::shared()->actionQueue),
      ip_(std::move(address)),
      state_(state) {
    doAsync([this] { sendTestData(); });
    GPRPlatformDependentMethods::shared()->onDestroy.add(bind(&GPRConnection::shutDown));
    thread_ = std::thread([this] { run(); });
}

GPRConnection::~GPRConnection() {
    shutDown();
}

void GPRConnection::shutDown() {
    {
        const std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
    wake_.notify_one();
    server_.abort();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void GPRConnection::doAsync(Request request) {
    const std::lock_guard lock(mutex_);
    if (state_ == State::needToGetIPFromLink && !destroyed_) {
        state_ = State::fetchingIp;
        GPRPlatformDependentMethods::readUrlAsync(link_, bind(&GPRConnection::addressArrived));
    }
    actions_.push(std::move(request));
    wake_.notify_one();
}

void GPRConnection::addressArrived(const std::string& text) {
    const std::lock_guard lock(mutex_);
    if (text.empty() || text.size() > longestAddress) {
        state_ = State::needToGetIPFromLink;
    } else {
        ip_ = text == "::1" ? "localhost" : text;
        state_ = State::readyToSend;
    }
    wake_.notify_one();
}

void GPRConnection::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] {
            return destroyed_ || (!actions_.empty() && state_ != State::fetchingIp);
        });
        if (destroyed_) {
            return;
        }
        const Request request = std::move(actions_.front());
        actions_.pop();
        lock.unlock();
        try {
            request();
        } catch (const std::exception& failure) {
            logFailure(failure);
        }
        server_.close();
        lock.lock();
    }
}

void GPRConnection::doOnMain(Callback<> work) {
    mainThread_->add(std::move(work));
}

void GPRConnection::sendGameRecord(std::shared_ptr<const Recording> recording, float totalTime) {
    doAsync([this, recording, totalTime] { sendGameRecordSync(*recording, totalTime); });
}

void GPRConnection::fetchDeviceList(Callback<void(const std::optional<DeviceInfoList>&)> result) {
    doAsync([this, result] { doOnMain([result, list = fetchDeviceListSync()] { result(list); }); });
}

void GPRConnection::fetchGamePlayList(Device device, Callback<void(const GamePlayList&)> result) {
    doAsync([this, device, id = device->Id, result] {
        if (const std::optional<GamePlayList> list = fetchGamePlayListSync(id)) {
            device->gameCount = static_cast<int>(list->gamePlays.size());
            doOnMain([result, list] { result(*list); });
        }
    });
}

void GPRConnection::fetchGamePlay(std::int32_t id, Callback<void(const GamePlayInfo&)> result,
                                  Callback<void(float)>) {
    doAsync(
        [this, id, result] { doOnMain([result, info = fetchGamePlaySync(id)] { result(info); }); });
}

std::string GPRConnection::peer() {
    std::unique_lock lock(mutex_);
    const std::string address = ip_.empty() ? "(no address)" : ip_;
    lock.unlock();
    return link_.empty() ? fmt::format("{}:{}", address, port_)
                         : fmt::format("{}:{} from {}", address, port_, link_);
}

void GPRConnection::logFailure(const std::exception& failure) {
    engine::log::warning("recording server {}: {}", peer(), failure.what());
}

void GPRConnection::logFailureOf(engine::FunctionRef<void()> work) {
    try {
        work();
    } catch (const std::exception& failure) {
        logFailure(failure);
    }
}

void GPRConnection::open(const BinaryWriter& request, const Timeouts& timeouts) {
    std::unique_lock lock(mutex_);
    const std::string address = ip_;
    lock.unlock();
    server_.connect(address, port_, timeouts);
    server_.send(request.bytes());
}

void GPRConnection::sendTestData() {
    open(requestFor(C_TEST).writeString(testText),
         {shorter(timeouts_.connect, testTimeout), shorter(timeouts_.send, testTimeout),
          shorter(timeouts_.answer, testTimeout)});
    server_.read<std::int32_t>();
}

void GPRConnection::sendGameRecordSync(const Recording& recording, float totalTime) {
    open(requestFor(C_GAME_RECORD)
             .write(buildId)
             .writeString(deviceInfo->uniqueId)
             .writeString(deviceInfo->model)
             .writeString(deviceInfo->name)
             .write(totalTime),
         timeouts_);
    // A failure of the connection ends the request at once, as no answer can come on it then.
    std::optional<engine::Bytes> bytes;
    logFailureOf([&] { bytes = ObjectToByteArray(&recording); });
    if (bytes) {
        server_.send(BinaryWriter().write(static_cast<std::int32_t>(bytes->size())).bytes());
        server_.send(*bytes);
    }
    engine::log::info("{}", server_.read<std::int32_t>());
}

// An answer is handed on only once it has been read to its last field: one that breaks off, or
// runs out of time, gives nothing, as its entries and their count may both be wrong.

auto GPRConnection::fetchDeviceListSync() -> std::optional<DeviceInfoList> {
    std::optional<DeviceInfoList> list;
    logFailureOf([&] {
        open(requestFor(C_DEVICE_LIST_REQUEST).write(gameId), timeouts_);
        DeviceInfoList read;
        for (std::size_t left = readCount(server_); left > 0; --left) {
            const Device device = DeviceInfo::New();
            device->Id = device->uniqueId = server_.readString();
            device->model = server_.readString();
            device->name = server_.readString();
            read.devices.push_back(device);
        }
        server_.read<std::int32_t>();
        list = std::move(read);
    });
    return list;
}

auto GPRConnection::fetchGamePlayListSync(const std::string& deviceId)
    -> std::optional<GamePlayList> {
    std::optional<GamePlayList> list;
    logFailureOf([&] {
        open(requestFor(C_GAMEPLAY_LIST_REQUEST).writeString(deviceId).write(gameId), timeouts_);
        GamePlayList read;
        for (std::size_t left = readCount(server_); left > 0; --left) {
            GamePlayInfo& info = read.gamePlays.emplace_back();
            info.Id = server_.read<std::int32_t>();
            info.time = readDate(server_);
            info.size = server_.read<std::int64_t>();
            info.totalTime = server_.read<float>();
        }
        server_.read<std::int32_t>();
        list = std::move(read);
    });
    return list;
}

GamePlayInfo GPRConnection::fetchGamePlaySync(std::int32_t id) {
    GamePlayInfo info;
    logFailureOf([&] {
        open(requestFor(C_GAMEPLAY_REQUEST).write(id), timeouts_);
        GamePlayInfo read;
        read.Id = server_.read<std::int32_t>();
        read.time = readDate(server_);
        const engine::Bytes bytes = server_.readBytes(server_.read<std::int32_t>());
        server_.read<std::int32_t>();
        if (*read.Id >= 0) {
            read.gameData = ByteArrayToObject(bytes);
        }
        info = std::move(read);
    });
    return info;
}

}  // namespace quillon
