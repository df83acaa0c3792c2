#include "game/save/mid_level_save.hpp"

#include "game/save/save_graph.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {

Ref<KXPersistentLevelStateManager> KXPersistentLevelStateManager::construct(
    const std::string& folder, Callback<void(KXPersistentLevelStateManager&)> ready,
    bool useLocalStorage, bool dontUseCloud) {
    const auto store = engine::createAsset<KXPersistentLevelStateManager>();
    store->objectName_ = NorvakPlugin::getUUID();
    store->initialize(folder, useLocalStorage, !dontUseCloud, false)
        ->setResult([store, ready, folder] {
            store->deleteTooOldEntries();
            store->nameOrphans(folder);
            ready(*store);
        });
    return store;
}

void KXPersistentLevelStateManager::nameOrphans(const std::string& folder) const {
    for (const auto& [name, file] : getAllFileInfos()) {
        if (name != objectName_ && !file.deleted) {
            engine::log::warning(
                "{} is a mid-level save of another device id than this one, {}: it is not "
                "resumed, and goes once it is {} days old",
                (std::filesystem::path(NorvakPlugin::SafeDataPath()) / folder / name).string(),
                objectName_, MAX_FILE_AGE.count());
        }
    }
}

void KXPersistentLevelStateManager::saveGameState(std::shared_ptr<MapState> state,
                                                  const std::optional<LevelPath>& path) {
    saveObject(objectName_, std::make_shared<SavedData>(SavedData{std::move(state), path}));
}

void KXPersistentLevelStateManager::deleteTooOldEntries() {
    for (const auto& [name, file] : getAllFileInfos()) {
        if (utcNow() - file.date > MAX_FILE_AGE) {
            deletePermanent(name);
        }
    }
}

std::shared_ptr<MidLevelSave> KXPersistentLevelStateManager::read(std::istream& stream) {
    return std::make_shared<SavedData>(save_graph::fromGraph(nrbf::read(stream)));
}

void KXPersistentLevelStateManager::write(std::ostream& stream, const SavedData& record) {
    nrbf::write(stream, save_graph::toGraph(record), save_graph::libraryName);
}

}  // namespace quillon
