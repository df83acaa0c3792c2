#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "terrain/background/background_data.hpp"

namespace quillon {

class SBMeshCombinerRuntime;

/// The handle of a built background that has several colour sets: switches or blends between them.
class RuntimeItemList : public engine::Object {
public:
    /// The colour set's id, and the seconds that the change takes.
    using BackgroundChangeEvent = Event<int, float>;

    /// By group. An entry is none where the generator gave no handle.
    std::vector<std::vector<Ref<SBItemInterface>>> items;
    Ref<SBMeshCombinerRuntime> combiner;
    SBData::LevelBackground background;
    BackgroundChangeEvent onBackgroundChange;

    void initialize(int colorSetId);
    /// The set that is shown, or being blended to.
    int currentSetID() const { return currentSetId_; }
    int previousSetId() const { return previousSetId_; }
    float progress() const { return progress_; }

    /// Blends from the present colours, so it may interrupt another blend.
    void changeColorsTo(int colorSetId, const SBData::BackgroundColors& set, float seconds);
    /// A running blend goes on.
    void setColorsImmediate(int colorSetId, const SBData::BackgroundColors& set);
    void fireBgCange(int colorSetId, float seconds) const;

    void updateBackups();
    void updateProgress(float progress);

private:
    void forEachItem(
        engine::FunctionRef<void(SBItemInterface&, std::size_t group, std::size_t index)> work);
    Color colorIn(const SBData::BackgroundColors& set, std::size_t group, std::size_t index) const;

    std::vector<std::vector<Color>> backupColors_;
    std::vector<Color> backupsForCustomObjects_;
    SBData::BackgroundColors targetSet_;
    int previousSetId_ = 0;
    int currentSetId_ = 0;
    float progress_ = 0.0f;
    NVActionManager::Handle lastAction_;
};

}  // namespace quillon
