#include "game/save/mid_level_save.hpp"

#include "characters/items/item_spawner.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/save_graph.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {
namespace {

/// A byte is a pickup's state, and one that names no state would leave a pickup that shows but
/// can never be taken.
void requireKnownStates(const SavedState::List& states, std::string_view owner) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (const auto* byte = std::get_if<std::uint8_t>(&states[i].value);
            byte && !KXCharacterItemSpawner::isState(*byte)) {
            throw nrbf::FormatError(fmt::format(
                "mid-level save: state {} of {} is {}, which no pickup has", i, owner, *byte));
        }
        if (const auto* inner = std::get_if<SavedState::List>(&states[i].value)) {
            requireKnownStates(*inner, "a compound");
        }
    }
}

void requireKnownStates(const GameState* level) {
    if (level && level->states) {
        requireKnownStates(*level->states, "a level");
    }
}

/// The reader has already refused parents that go round.
void requireKnownStates(const MapState* state) {
    for (; state; state = state->parentState.get()) {
        requireKnownStates(state->currentLevelState.get());
        for (const auto& [index, visit] : state->subLevelStates) {
            requireKnownStates(visit.get());
        }
    }
}

}  // namespace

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
    auto save = std::make_shared<SavedData>(save_graph::fromGraph(nrbf::read(stream)));
    requireKnownStates(save->state.get());
    return save;
}

void KXPersistentLevelStateManager::write(std::ostream& stream, const SavedData& record) {
    nrbf::write(stream, save_graph::toGraph(record), save_graph::libraryName);
}

}  // namespace quillon
