/*
 * Turns the player's preferences into BSON documents and back, as one record for the kind of
 * device and one for what holds everywhere. Writing starts from the base's document, which has
 * only the type, and adds the record's own fields. Reading looks at the type first, to choose
 * which record to make, and then lets that record fill itself. The getters answer the stored
 * record or a fresh one with defaults, and the setters save a record under the id of its kind.
 */
#include "platform/storage/user_preferences.hpp"

#include "platform/native/norvak_plugin.hpp"
#include "platform/storage/bson.hpp"

namespace quillon {

using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;

namespace {

using Pelmar::Bson::Field;
using enum BSONValue::ValueType;

// Written into the stored documents and compared in `read`: with another text here, documents
// stored before would no longer be recognised.
constexpr const char* deviceRecordType = "device_type";
constexpr const char* globalRecordType = "global";

/// Flags and enumerations are int32s.
constexpr std::array deviceFields{Field{"type", {String}}, Field{"tutorialsDisabled", {Int32}},
                                  Field{"screenJoypadType", {Int32}}};
// A key that `getData` writes has to be listed here as well, since `setData` checks the document
// against this list. "type" is listed because `read` passes on the whole document, not just the
// fields after it.
constexpr std::array globalFields{Field{"type", {String}},
                                  Field{"explainedObjectives", {Array}, {Int32}},
                                  Field{"downloadUsingCellular", {Int32}},
                                  Field{"showSubtitles", {Int32}}, Field{"rateApp", {Int32}}};

/// Flags and enumerations are both stored as int32.
template <class T>
T readNumber(const BSONObject& document, const char* key, T fallback) {
    // The fallback travels as an int too: a flag that is true goes in as 1, and any number but 0
    // comes back as true.
    return static_cast<T>(document.Get(key, static_cast<int>(fallback)).toInt());
}

template <class T>
std::shared_ptr<T> recordOrNew(const std::shared_ptr<PreferenceRecord>& stored) {
    // The cast gives none both for a missing record and for one of another kind, so either case
    // leads to a new record. Each such call makes another one, so two callers do not see each
    // other's changes until one of them is saved.
    const std::shared_ptr<T> record = std::dynamic_pointer_cast<T>(stored);
    return record ? record : std::make_shared<T>();
}

}  // namespace

BSONObject PreferenceRecord::getData() const {
    return {{"type", type()}};
}

std::string KXUserPreferences::DeviceTypePreferences::type() const {
    return deviceRecordType;
}

void KXUserPreferences::DeviceTypePreferences::setData(const BSONObject& document) {
    Pelmar::Bson::refuseUnknownFields(document, deviceFields, "a device's preferences");
    tutorialsDisabled = document["tutorialsDisabled"].toInt() != 0;
    // The member's present value is the fallback. In a record that `read` has just made, that is
    // the default from the declaration.
    screenJoypadType = readNumber(document, "screenJoypadType", screenJoypadType);
}

BSONObject KXUserPreferences::DeviceTypePreferences::getData() const {
    BSONObject document = Serializable::getData();
    document.Add("tutorialsDisabled", static_cast<int>(tutorialsDisabled));
    document.Add("screenJoypadType", static_cast<int>(screenJoypadType));
    return document;
}

std::string KXUserPreferences::GlobalPreferences::type() const {
    return globalRecordType;
}

void KXUserPreferences::GlobalPreferences::setData(const BSONObject& document) {
    Pelmar::Bson::refuseUnknownFields(document, globalFields, "the global preferences");
    // Emptied first, so that filling a record again drops its earlier ids. The set also drops
    // duplicates: 3, 3, 5 leaves 3 and 5.
    explainedObjectives.clear();
    for (const BSONValue& id : document.Get("explainedObjectives", BSONArray()).asArray()) {
        explainedObjectives.insert(id.toInt());
    }
    showSubtitles = readNumber(document, "showSubtitles", showSubtitles);
    downloadUsingCellular = readNumber(document, "downloadUsingCellular", downloadUsingCellular);
    // Unlike the two flags above, a missing choice goes back to `NotChoosen` here, whatever the
    // record held before.
    rateAppPreference = readNumber(document, "rateApp", RateAppPreference::NotChoosen);
}

BSONObject KXUserPreferences::GlobalPreferences::getData() const {
    BSONObject document = Serializable::getData();
    document.Add("explainedObjectives", BSONArray::of(explainedObjectives));
    document.Add("downloadUsingCellular", static_cast<int>(downloadUsingCellular));
    document.Add("showSubtitles", static_cast<int>(showSubtitles));
    document.Add("rateApp", static_cast<int>(rateAppPreference));
    return document;
}

Ref<KXUserPreferences> KXUserPreferences::contruct(const std::string& folder,
                                                   Callback<void(Ref<KXUserPreferences>)> ready,
                                                   bool useLocalStorage, bool dontUseCloud) {
    // The store is returned at once, whether or not its result is there yet; `ready` is what tells
    // that it is.
    const auto store = engine::createAsset<KXUserPreferences>();
    store->initialize(folder, useLocalStorage, !dontUseCloud, false)->setResult([store, ready] {
        ready(store);
    });
    return store;
}

std::string KXUserPreferences::idForDeviceType() {
    // The platform's name is part of the id, so records of several platforms can lie side by side
    // in one store. Renaming an enumerator would change the id and leave the old record unfound.
    return "dt_" + engine::enumName(runningPlatform);
}

std::string KXUserPreferences::idForGlobalPreferences() {
    return "gp";
}

auto KXUserPreferences::deviceTypePreferences() const -> std::shared_ptr<DeviceTypePreferences> {
    return recordOrNew<DeviceTypePreferences>(getObject(idForDeviceType()));
}

auto KXUserPreferences::screenJoypadType() const -> ScreenJoypadType {
    const auto stored =
        std::dynamic_pointer_cast<DeviceTypePreferences>(getObject(idForDeviceType()));
    // The default comes from the struct itself, so that it is declared in one place.
    return stored ? stored->screenJoypadType : DeviceTypePreferences{}.screenJoypadType;
}

void KXUserPreferences::setDeviceTypePreferences(
    std::shared_ptr<DeviceTypePreferences> preferences) {
    saveObject(idForDeviceType(), std::move(preferences));
}

auto KXUserPreferences::globalPrefereces() const -> std::shared_ptr<GlobalPreferences> {
    return recordOrNew<GlobalPreferences>(getObject(idForGlobalPreferences()));
}

void KXUserPreferences::setGlobalPrefereces(std::shared_ptr<GlobalPreferences> preferences) {
    saveObject(idForGlobalPreferences(), std::move(preferences));
}

std::shared_ptr<PreferenceRecord> KXUserPreferences::read(std::istream& stream) {
    const BSONObject document = BSONCodec::Load(stream);
    const std::string type = document["type"].stringValue();
    std::shared_ptr<Serializable> record;
    if (type == deviceRecordType) {
        record = std::make_shared<DeviceTypePreferences>();
    } else if (type == globalRecordType) {
        record = std::make_shared<GlobalPreferences>();
    } else {
        // A document of an unknown type gives no record, and its other fields are not looked at.
        return nullptr;
    }
    record->setData(document);
    return record;
}

void KXUserPreferences::write(std::ostream& stream, const Serializable& record) {
    BSONCodec::Dump(record.getData(), stream);
}

}  // namespace quillon
