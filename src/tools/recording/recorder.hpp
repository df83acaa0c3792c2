#pragma once

#include "foundation/core.hpp"
#include "platform/storage/bson_value.hpp"

namespace quillon {

class GPConnectionBase;

/// Something that travels to the recording server as bytes.
class Transferable {
public:
    virtual ~Transferable() = default;

    virtual engine::Bytes serialize() const = 0;
    virtual void deserialize(engine::ByteView bytes) = 0;
};

/// One thing that happened in a recording. It is a view of its document, which copies share.
class RecordedEvent {
public:
    RecordedEvent(const std::string& key, const Pelmar::Bson::BSONValue& payload, float time);
    static RecordedEvent construct(Pelmar::Bson::BSONObject document);

    std::string key() const;
    void setKey(const std::string& key);
    Pelmar::Bson::BSONValue extra() const;
    void setExtra(const Pelmar::Bson::BSONValue& payload);
    /// Seconds of game time since the recording started.
    float time() const;
    void setTime(float time);

    const Pelmar::Bson::BSONObject& data() const { return data_; }

private:
    explicit RecordedEvent(Pelmar::Bson::BSONObject document) : data_(std::move(document)) {}

    Pelmar::Bson::BSONObject data_;
};

/// One run of a level, as a document of timed events.
class Recording : public Transferable {
public:
    Recording();

    Pelmar::Bson::BSONArray events() const;
    void setEvents(const Pelmar::Bson::BSONArray& events);
    /// Only there once the recording has ended.
    float totalTime() const;
    void setTotalTime(float time);

    void Add(const RecordedEvent& event);
    RecordedEvent operator[](int index) const;
    void set(int index, const RecordedEvent& event);
    int eventCount() const { return events().Count(); }

    engine::Bytes serialize() const override;
    void deserialize(engine::ByteView bytes) override;

    Pelmar::Bson::BSONObject data;
};

/// Keeps one recording open at a time, and hands it to the connection when it ends.
class GPRecorder {
public:
    using GameData = Recording;
    using Event = RecordedEvent;

    /// Without a connection, finished recordings are dropped. The clock is in seconds.
    static std::shared_ptr<GPRecorder> construct(std::shared_ptr<GPConnectionBase> connection,
                                                 Callback<float()> clock);

    const std::shared_ptr<GPConnectionBase>& connection() const { return connection_; }

    /// Ends, and so sends, one that is still open.
    void startNewRecording();
    void addEvent(const std::string& key, const Pelmar::Bson::BSONValue& payload);
    void endRecording();

    static Pelmar::Bson::BSONObject toBson(Vec2 vector);
    static Pelmar::Bson::BSONObject toBson(Vec3 vector);
    static Vec2 bsonToVector2(const Pelmar::Bson::BSONValue& document);
    static Vec3 bsonToVector3(const Pelmar::Bson::BSONValue& document);

private:
    std::shared_ptr<GPConnectionBase> connection_;
    std::shared_ptr<GameData> currentGame_;  ///< None while idle.
    Callback<float()> currentTimeFunc_;
    float startTime_ = 0.0f;
};

}  // namespace quillon
