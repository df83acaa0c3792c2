#pragma once

#include <atomic>

#include "tools/recording/recorder.hpp"

namespace quillon {

/// A recording on the server. A listing has its size and length, and a fetch has its content.
struct GamePlayInfo {
    std::optional<std::int32_t> Id;  ///< None when no whole answer arrived.
    DateTime time = minimumDate;
    std::shared_ptr<Recording> gameData;
    std::int64_t size = 0;
    float totalTime = 0.0f;
};

/// A place to send recordings to, and to fetch them from. Results come on the main thread.
class GPConnectionBase {
public:
    using Serializable = Transferable;
    using GamePlayInfo = quillon::GamePlayInfo;

    struct DeviceInfo {
        std::string Id;
        std::string uniqueId;
        std::string name;
        std::string model;
        std::atomic<int> gameCount = -1;  ///< Until its recordings have been listed.

        static std::shared_ptr<DeviceInfo> New() { return std::make_shared<DeviceInfo>(); }
    };

    struct DeviceInfoList {
        std::vector<std::shared_ptr<DeviceInfo>> devices;  ///< None for those that never arrived.
    };

    struct GamePlayList {
        std::vector<GamePlayInfo> gamePlays;
    };

    class Comment {
    public:
        using Listener = Callback<void(const Pelmar::Bson::BSONObject&)>;

        std::string text;
        std::optional<DateTime> time;
        std::string game;

        const std::optional<Pelmar::Bson::BSONObject>& extraData() const { return extraData_; }
        void setExtraData(const Pelmar::Bson::BSONObject& data);
        /// Called at once when the data is already there.
        void setExtraDataArrived(Listener listener);

    private:
        std::optional<Pelmar::Bson::BSONObject> extraData_;
        Listener extraDataArrived_;
    };

    struct Comments {
        int rating = -1;  ///< -1 for none.
        std::vector<Comment> comments;
    };

    using Device = std::shared_ptr<DeviceInfo>;

    explicit GPConnectionBase(std::string gameName);
    virtual ~GPConnectionBase() = default;

    virtual void sendGameRecord(std::shared_ptr<const Recording> recording, float totalTime) = 0;
    /// Answers nothing when the server gave no whole list.
    virtual void fetchGamePlayList(Device device, Callback<void(const GamePlayList&)> result) = 0;
    /// Answers an empty record when the server gave no whole answer.
    virtual void fetchGamePlay(std::int32_t id, Callback<void(const GamePlayInfo&)> result,
                               Callback<void(float)> progress = {}) = 0;
    /// Answers none when the server gave no whole list.
    virtual void fetchDeviceList(Callback<void(const std::optional<DeviceInfoList>&)> result) = 0;

    // A connection need not carry comments.
    virtual void submitComment(const std::string& /*text*/,
                               const std::optional<Pelmar::Bson::BSONObject>& /*extra*/) {}
    virtual void setRating(int /*rating*/) {}
    virtual void getCommentsAndRating(Device /*device*/,
                                      Callback<void(const Comments&)> /*result*/) {}

    const std::string& DeviceUniqueId() const { return deviceInfo->uniqueId; }
    static std::string UniqueID();
    static std::string getUniqueIDByStoring();
    static engine::Bytes ObjectToByteArray(const Serializable* object);
    static std::shared_ptr<Recording> ByteArrayToObject(engine::ByteView bytes);

    const std::string game;
    const Device deviceInfo;
};

}  // namespace quillon
