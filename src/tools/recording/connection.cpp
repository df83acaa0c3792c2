#include "tools/recording/connection.hpp"

#include "engine/runtime/device.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {

void GPConnectionBase::Comment::setExtraData(const Pelmar::Bson::BSONObject& data) {
    extraData_ = data;
    std::exchange(extraDataArrived_, nullptr)(data);
}

void GPConnectionBase::Comment::setExtraDataArrived(Listener listener) {
    if (extraData_) {
        listener(*extraData_);
    } else {
        extraDataArrived_ = std::move(listener);
    }
}

GPConnectionBase::GPConnectionBase(std::string gameName)
    : game(std::move(gameName)), deviceInfo(DeviceInfo::New()) {
    const std::string name = engine::device::name();
    deviceInfo->Id = deviceInfo->uniqueId = UniqueID();
    deviceInfo->name = name.empty() ? "unknown" : name;
    deviceInfo->model = engine::device::model();
}

std::string GPConnectionBase::UniqueID() {
    return NorvakPlugin::getUUID();
}

std::string GPConnectionBase::getUniqueIDByStoring() {
    return engine::preferences::getString("device unique id", engine::device::id());
}

engine::Bytes GPConnectionBase::ObjectToByteArray(const Serializable* object) {
    return object ? object->serialize() : engine::Bytes();
}

std::shared_ptr<Recording> GPConnectionBase::ByteArrayToObject(engine::ByteView bytes) {
    const auto recording = std::make_shared<Recording>();
    recording->deserialize(bytes);
    return recording;
}

}  // namespace quillon
