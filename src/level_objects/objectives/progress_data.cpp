/*
 * Keeps the saved results of objectives in one document, and reads, writes, edits and merges it.
 * An edit runs from beginEdit through any number of updates to endEdit, all working on
 * `editingData_`, and is stored only if an update took place. Entries are matched to objectives by
 * their position in the level, with the description id beside them to tell whether two copies mean
 * the same kind. Reading and writing apply the same field and key checks, so that a record the
 * reader would refuse is stopped before it is written.
 */
#include "level_objects/objectives/progress_data.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "platform/storage/bson.hpp"

namespace quillon {

using Pelmar::Bson::BSONArray;
using Pelmar::Bson::BSONCodec;
using Pelmar::Bson::BSONObject;

ObjectiveProgressDocument::LevelProgress* ObjectiveProgressDocument::find(
    const std::string& levelId) {
    const auto found =
        std::ranges::find_if(progresses, [&](const auto& level) { return level.first == levelId; });
    return found == progresses.end() ? nullptr : &found->second;
}

// The reference points into the `progresses` vector, so adding another level can invalidate it.
// Finish with it before the next call that may add one.
ObjectiveProgressDocument::LevelProgress& ObjectiveProgressDocument::findOrAdd(
    const std::string& levelId) {
    LevelProgress* found = find(levelId);
    return found ? *found : progresses.emplace_back(levelId, LevelProgress()).second;
}

void NVLOProgressData::construct(const std::string& folder, Ref<NVLODescriptionData> descriptions,
                                 std::string versionKey,
                                 Callback<void(Ref<NVLOProgressData>)> ready, bool useLocalStorage,
                                 bool dontUseCloud) {
    const auto record = engine::createAsset<NVLOProgressData>();
    record->descriptions_ = std::move(descriptions);
    record->version_ = std::move(versionKey);
    // The callback holds its own reference to the record, because nothing else here hands the
    // record to the caller.
    record->initialize(folder, useLocalStorage, !dontUseCloud, /*autoSync=*/false)
        ->setResult([record, ready] { ready(record); });
}

bool NVLOProgressData::isCompleted(const std::string& levelId, int index, float& best) const {
    const auto document = progressData();
    const LevelProgress* level = document->find(levelId);
    // An unknown level, a negative index and an index past the saved entries all end in a default
    // entry, so `best` is overwritten in every case.
    const bool saved = level && index >= 0 && index < std::ssize(*level);
    const ObjectiveProgress entry = saved ? (*level)[index] : ObjectiveProgress();
    best = entry.bestValue;
    return entry.progress == 1;
}

void NVLOProgressData::beginEdit() {
    if (editingData_) {
        throw std::logic_error("editing is already started");
    }
    editingData_ = progressData();
    editingHappened_ = false;
}

ObjectiveChange NVLOProgressData::updateCompletitionProgress(const std::string& levelId,
                                                             const NVLOObjective& objective) {
    requireEdit();
    LevelProgress& level = editingData_->findOrAdd(levelId);
    const int index = objective.runtimeProgress.localIndex;
    if (index >= std::ssize(level)) {
        // With nothing saved and index 2, this makes three entries, all carrying this objective's
        // type until the updates for indices 0 and 1 replace theirs. Resizing can move the
        // entries, so the reference to one is taken only afterwards.
        level.resize(index + 1, {.descriptionId = objective.typeID});
    }
    ObjectiveProgress& entry = level[index];

    const float achieved = objective.currentProgress();
    const bool met = kind(objective.typeID).Compare(achieved, objective.value);
    const auto best = kind(objective.typeID).findBest(achieved, met, entry.bestValue);

    // The change must be filled in before the entry is overwritten below, as it reports the
    // earlier achievement and best value.
    ObjectiveChange change(entry.progress == 1, met, objective);
    change.oldBest = entry.bestValue;
    change.newValue = achieved;
    change.objectiveLimit = objective.value;
    change.bestChanged = best.changed;
    change.objectiveType = objective.typeID;

    // A run that misses the objective keeps the earlier progress, so an entry at 1 stays at 1. The
    // best value may still change, as findBest decides that separately.
    entry = {met ? 1 : entry.progress, best.value, objective.typeID};
    editingHappened_ = true;
    return change;
}

void NVLOProgressData::endEdit() {
    requireEdit();
    if (editingHappened_) {
        setProgressData(editingData_);
    }
    editingData_.reset();
}

void NVLOProgressData::requireEdit() const {
    if (!editingData_) {
        throw std::logic_error("editing is not started before");
    }
}

std::shared_ptr<ObjectiveProgressDocument> NVLOProgressData::progressData() const {
    // The current version is put only into the fallback document. A stored one keeps the version
    // it was saved with, which mergeItem compares.
    return getObject(DEFAULT_OBJECT_ID,
                     std::make_shared<ProgressData>(ProgressData{.version = version_}));
}

namespace {

using Pelmar::Bson::Field;
using enum Pelmar::Bson::BSONValue::ValueType;

constexpr const char* objectivesRecord = "the objectives record";
constexpr std::array objectivesFields{Field{"version", {String}}, Field{"progresses", {Object}}};
constexpr const char* objectiveRecord = "an objective's progress";
/// A best value that was never reached is NaN; an older record may hold a whole number.
constexpr std::array objectiveFields{
    Field{"pr", {Int32}}, Field{"bv", {Single, Int32, Int64}, {}, true}, Field{"di", {Int32}}};

/// Whether the key is a level's id as the game writes it, four whole numbers between dots
/// ("0.1.2.-1"): a damaged byte makes another key of it, under which the level's objectives would
/// silently not be found.
bool isLevelId(std::string_view id) {
    std::array<int, 4> fields{};
    const char* at = id.data();
    const char* const end = id.data() + id.size();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0 && (at == end || *at++ != '.')) {
            return false;
        }
        // Parsing stops at the first character that is not part of the number, which the next
        // round requires to be a dot. An empty field, or one too large for an int, fails here.
        const auto [next, failure] = std::from_chars(at, end, fields[index]);
        if (failure != std::errc()) {
            return false;
        }
        at = next;
    }
    return at == end &&
           fmt::format("{}.{}.{}.{}", fields[0], fields[1], fields[2], fields[3]) == id;
}

void refuseUnlessLevelId(const std::string& levelId) {
    if (!isLevelId(levelId)) {
        throw Pelmar::Bson::BSONError(
            fmt::format("The key \"{}\" of \"progresses\" is no level's id", levelId));
    }
}

/// A level's list of objectives, under its level id.
void refuseUnlessLevel(const std::string& levelId, const Pelmar::Bson::BSONValue& entries) {
    // The key is checked first, since the next check uses it as the name of the field.
    refuseUnlessLevelId(levelId);
    Pelmar::Bson::refuseUnlessHeld(entries, {levelId, {Array}, {Object}}, objectivesRecord);
}

}  // namespace

std::shared_ptr<ObjectiveProgressDocument> NVLOProgressData::read(std::istream& stream) {
    const BSONObject bson = BSONCodec::Load(stream);
    Pelmar::Bson::refuseUnknownFields(bson, objectivesFields, objectivesRecord);
    const auto document = std::make_shared<ProgressData>();
    document->version = bson.Get("version", "").asString();
    for (const auto& [levelId, entries] : bson.Get("progresses", BSONObject()).asObject()) {
        refuseUnlessLevel(levelId, entries);
        LevelProgress& level = document->findOrAdd(levelId);
        for (const auto& entry : entries.asArray()) {
            // The fields are checked before the conversions below, so a value of a wrong type is
            // reported against this record.
            Pelmar::Bson::refuseUnknownFields(entry.asObject(), objectiveFields, objectiveRecord);
            level.push_back({entry["pr"].toInt(), entry["bv"].toFloat(), entry["di"].toInt()});
        }
    }
    return document;
}

void NVLOProgressData::write(std::ostream& stream, const ProgressData& record) {
    BSONObject levels;
    for (const auto& [levelId, level] : record.progresses) {
        BSONArray entries;
        for (const ObjectiveProgress& entry : level) {
            const BSONObject written{
                {"bv", entry.bestValue}, {"pr", entry.progress}, {"di", entry.descriptionId}};
            // The reader would refuse the whole record for an infinite best value.
            Pelmar::Bson::refuseUnknownFields(written, objectiveFields, objectiveRecord);
            entries.Add(written);
        }
        // Both key checks run before the level is added, and the stream is touched only by the
        // final Dump, so a refusal leaves nothing half written.
        Pelmar::Bson::refuseUnreadableKey(levelId);
        refuseUnlessLevelId(levelId);
        levels.Add(levelId, entries);
    }
    Pelmar::Bson::refuseUnreadableString(record.version);
    BSONCodec::Dump(BSONObject{{"version", record.version}, {"progresses", levels}}, stream);
}

NVLOProgressData::fileInfo NVLOProgressData::mergeItem(const fileInfo& local, const fileInfo& cloud,
                                                       DateDifference difference,
                                                       MergeResult& result) {
    // The deleted flags are tested before `data` is used. Records of different versions are not
    // combined entry by entry, but left to the base class's rule.
    if (local.deleted || cloud.deleted || local.data->version != cloud.data->version) {
        return DataListOf::mergeItem(local, cloud, difference, result);
    }
    // Merging works on a copy, so the local record stays as it was.
    const auto merged = std::make_shared<ProgressData>(*local.data);
    // Differing counts reveal levels that only one side has. Equal counts can still hide a
    // difference, such as local {A} against cloud {B}, which the lookup in the loop finds.
    bool differs = local.data->progresses.size() != cloud.data->progresses.size();
    for (const auto& [levelId, level] : cloud.data->progresses) {
        differs |= !merged->find(levelId);
        // The lookup above must come first, because findOrAdd would make the level exist. The `|=`
        // also matters: unlike `||`, it runs mergeLevel even when a difference is already known.
        differs |= mergeLevel(merged->findOrAdd(levelId), level);
    }
    result = differs ? MergeResult::SaveToBothPlaces : MergeResult::DontSave;
    return {merged, std::max(local.date, cloud.date)};
}

bool NVLOProgressData::mergeLevel(LevelProgress& local, const LevelProgress& cloud) const {
    bool differs = local.size() != cloud.size();
    const std::size_t common = std::min(local.size(), cloud.size());
    for (std::size_t i = 0; i < common; ++i) {
        ObjectiveProgress& ours = local[i];
        const ObjectiveProgress& theirs = cloud[i];
        // Values of different kinds cannot be compared, so the local entry stands, and the
        // difference is still reported.
        if (ours.descriptionId != theirs.descriptionId) {
            differs = true;
            continue;
        }
        differs |= ours.progress != theirs.progress ||
                   !engine::approximately(ours.bestValue, theirs.bestValue);
        // The local best plays the part of this run's value and the cloud's that of the previous
        // best. It has to happen before `progress` is raised below, since whether the local value
        // met the objective is read from it.
        ours.bestValue = kind(ours.descriptionId)
                             .findBest(ours.bestValue, ours.progress > 0, theirs.bestValue)
                             .value;
        ours.progress = std::max(ours.progress, theirs.progress);
    }
    // With 2 local entries and 3 in the cloud, the third is appended. When the cloud has no more
    // than the local list, the range is empty.
    local.insert(local.end(), cloud.begin() + common, cloud.end());
    return differs;
}

}  // namespace quillon
