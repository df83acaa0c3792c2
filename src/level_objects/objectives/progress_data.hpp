#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "platform/storage/data_list.hpp"

namespace quillon {

/// What has been achieved of every level's objectives. Also known as
/// NVLOProgressData::ProgressData.
struct ObjectiveProgressDocument {
    struct ObjectiveProgress {
        int progress = 0;  ///< 1 once it has been met.
        float bestValue = engine::notSet;
        int descriptionId = 0;
    };
    /// In the order of the level's objectives.
    using LevelProgress = std::vector<ObjectiveProgress>;

    std::vector<std::pair<std::string, LevelProgress>>
        progresses;       ///< By level id, in the order added.
    std::string version;  ///< The build that first made it.

    LevelProgress* find(const std::string& levelId);
    LevelProgress& findOrAdd(const std::string& levelId);
};

/// The store of objective progress: one document, which is merged with its cloud copy level by
/// level.
class NVLOProgressData : public Norvak::Storage::DataListOf<ObjectiveProgressDocument> {
public:
    static constexpr const char* DEFAULT_OBJECT_ID = "IO";

    using ProgressData = ObjectiveProgressDocument;
    using LevelProgress = ProgressData::LevelProgress;
    using ObjectiveProgress = ProgressData::ObjectiveProgress;

    /// Opens the store, and hands it to `ready` when loading has ended, well or not.
    static void construct(const std::string& folder, Ref<NVLODescriptionData> descriptions,
                          std::string versionKey, Callback<void(Ref<NVLOProgressData>)> ready,
                          bool useLocalStorage, bool dontUseCloud);

    Ref<NVLODescriptionData> Descriptions() const { return descriptions_; }
    const NVLODescriptionData::Description& kind(int id) const {
        return descriptions_->descriptions[id];
    }

    /// `best` is NaN when nothing is saved for that objective.
    bool isCompleted(const std::string& levelId, int index, float& best) const;

    void beginEdit();
    ObjectiveChange updateCompletitionProgress(const std::string& levelId,
                                               const NVLOObjective& objective);
    void endEdit();

    /// The stored document, or a new empty one.
    std::shared_ptr<ProgressData> progressData() const;
    void setProgressData(std::shared_ptr<ProgressData> data) {
        saveObject(DEFAULT_OBJECT_ID, std::move(data));
    }

    std::shared_ptr<ProgressData> read(std::istream& stream) override;
    void write(std::ostream& stream, const ProgressData& record) override;
    fileInfo mergeItem(const fileInfo& local, const fileInfo& cloud, DateDifference difference,
                       MergeResult& result) override;

private:
    void requireEdit() const;
    /// Answers whether the two differed.
    bool mergeLevel(LevelProgress& local, const LevelProgress& cloud) const;

    Ref<NVLODescriptionData> descriptions_;
    std::string version_;
    std::shared_ptr<ProgressData> editingData_;
    bool editingHappened_ = false;
};

}  // namespace quillon
