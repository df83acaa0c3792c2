#include "tools/recording/recorder.hpp"

#include "platform/storage/bson.hpp"
#include "tools/recording/connection.hpp"

namespace quillon {

using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;

RecordedEvent::RecordedEvent(const std::string& key, const BSONValue& payload, float time)
    : data_{{"data", payload}, {"key", key}, {"time", time}} {
    if (payload.isNone()) {
        engine::log::info("asdAsD)");
    }
}

RecordedEvent RecordedEvent::construct(BSONObject document) {
    return RecordedEvent(std::move(document));
}

std::string RecordedEvent::key() const {
    return data_["key"].stringValue();
}

void RecordedEvent::setKey(const std::string& key) {
    data_.set("key", key);
}

BSONValue RecordedEvent::extra() const {
    return data_["data"];
}

void RecordedEvent::setExtra(const BSONValue& payload) {
    data_.set("data", payload);
}

float RecordedEvent::time() const {
    return data_["time"].toFloat();
}

void RecordedEvent::setTime(float time) {
    data_.set("time", time);
}

Recording::Recording() {
    setEvents(BSONArray());
}

BSONArray Recording::events() const {
    return data["events"].asArray();
}

void Recording::setEvents(const BSONArray& events) {
    data.set("events", events);
}

float Recording::totalTime() const {
    return data["totalTime"].toFloat();
}

void Recording::setTotalTime(float time) {
    data.set("totalTime", time);
}

void Recording::Add(const RecordedEvent& event) {
    events().Add(event.data());
}

RecordedEvent Recording::operator[](int index) const {
    return RecordedEvent::construct(events()[index].asObject());
}

void Recording::set(int index, const RecordedEvent& event) {
    events().set(index, event.data());
}

engine::Bytes Recording::serialize() const {
    engine::Bytes bytes = BSONCodec::Dump(data);
    engine::log::info("{}", bytes.size());
    return bytes;
}

void Recording::deserialize(engine::ByteView bytes) {
    data = BSONCodec::Load(bytes);
}

std::shared_ptr<GPRecorder> GPRecorder::construct(std::shared_ptr<GPConnectionBase> connection,
                                                  Callback<float()> clock) {
    const auto recorder = std::make_shared<GPRecorder>();
    recorder->connection_ = std::move(connection);
    recorder->currentTimeFunc_ = std::move(clock);
    return recorder;
}

void GPRecorder::startNewRecording() {
    endRecording();
    startTime_ = currentTimeFunc_();
    currentGame_ = std::make_shared<GameData>();
}

void GPRecorder::addEvent(const std::string& key, const BSONValue& payload) {
    if (currentGame_) {
        currentGame_->Add({key, payload, currentTimeFunc_() - startTime_});
    }
}

void GPRecorder::endRecording() {
    const std::shared_ptr<GameData> finished = std::exchange(currentGame_, nullptr);
    if (finished && connection_) {
        finished->setTotalTime(currentTimeFunc_() - startTime_);
        connection_->sendGameRecord(finished, finished->totalTime());
    }
}

BSONObject GPRecorder::toBson(Vec2 vector) {
    return {{"x", vector.x}, {"y", vector.y}};
}

BSONObject GPRecorder::toBson(Vec3 vector) {
    return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

Vec2 GPRecorder::bsonToVector2(const BSONValue& document) {
    return {document["x"].toFloat(), document["y"].toFloat()};
}

Vec3 GPRecorder::bsonToVector3(const BSONValue& document) {
    return {bsonToVector2(document), document["z"].toFloat()};
}

}  // namespace quillon
