#pragma once

#include "platform/storage/data_list.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

struct MapState;
struct SavedState;

/// Empty when a level's `fresh` states, as its objects give them before a restore, can each take
/// the saved state in their place; else says, for the log, where the first does not.
std::string whyStatesMisfit(const std::vector<SavedState>& saved,
                            const std::vector<SavedState>& fresh,
                            std::string_view owner = "the level");

/// Where the player left off. Also known as `KXPersistentLevelStateManager::SavedData`.
struct MidLevelSave {
    std::shared_ptr<MapState> state;  ///< Null once the level was restarted or left.
    std::optional<LevelPath> path;
};

/// Keeps this device's one mid-level save.
class KXPersistentLevelStateManager : public Norvak::Storage::DataListOf<MidLevelSave> {
public:
    using SavedData = MidLevelSave;

    static constexpr std::chrono::days MAX_FILE_AGE{20};

    /// `ready` may be called before this returns, and comes after the old saves are gone.
    static Ref<KXPersistentLevelStateManager> construct(
        const std::string& folder, Callback<void(KXPersistentLevelStateManager&)> ready,
        bool useLocalStorage, bool dontUseCloud);

    const std::string& objectName() const { return objectName_; }

    void saveGameState(std::shared_ptr<MapState> state, const std::optional<LevelPath>& path,
                       Written written = {});
    void clearGameState(const std::optional<LevelPath>& path) { saveGameState(nullptr, path); }
    /// Null when there is none.
    std::shared_ptr<SavedData> getSavedData() const { return getObject(objectName_); }
    void deleteTooOldEntries();
    /// For a save that turns out not to fit its level: logs it, keeps its file aside as it is and
    /// forgets it, so that it is never resumed again.
    void refuseSavedData(std::string_view why);

    std::shared_ptr<SavedData> read(std::istream& stream) override;
    void write(std::ostream& stream, const SavedData& record) override;

private:
    /// Saves filed under another id, which this device's id, made anew when its copies were
    /// damaged, leaves behind.
    void nameOrphans(const std::string& folder) const;

    std::string objectName_;
    std::string folder_;
};

}  // namespace quillon
