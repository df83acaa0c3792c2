/*
 * Keeps this device's mid-level save in a folder of files, filed under the device's id. Loading
 * goes from bytes through an object graph to a SavedData, whose values are then checked against
 * what a level can hold. Saving goes the other way, and reads its own bytes back before it passes
 * them on. Whether the saved states also fit the objects of a level is a separate question, which
 * whyStatesMisfit answers by comparing them with fresh ones; a save that fails there can be handed
 * to refuseSavedData.
 */
#include "game/save/mid_level_save.hpp"

#include <sstream>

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
        if (const auto* number = std::get_if<float>(&states[i].value);
            number && !std::isfinite(*number)) {
            throw nrbf::FormatError(
                fmt::format("mid-level save: state {} of {} is {}, which no number of a level is",
                            i, owner, *number));
        }
        // An index reported from inside counts within the inner list, not within the level's. The
        // graph reader limits how deep lists can nest, and that bounds this recursion too.
        if (const auto* inner = std::get_if<SavedState::List>(&states[i].value)) {
            requireKnownStates(*inner, "a compound");
        }
    }
}

void requireFinite(float value, std::string_view what) {
    if (!std::isfinite(value)) {
        throw nrbf::FormatError(fmt::format("mid-level save: {} of a level is {}", what, value));
    }
}

// Null is accepted, because a map state may have no current level and an entry for a sublevel may
// be null as well. The list of states is optional in the same way.
void requireKnownStates(const GameState* level) {
    if (!level) {
        return;
    }
    if (level->states) {
        requireKnownStates(*level->states, "a level");
    }
    requireFinite(level->timePassed, "the time played");
    for (const auto& [where, what] : {std::pair{level->chrPos, "the start"},
                                      std::pair{level->chrPosForSuccess, "the start after a win"},
                                      std::pair{level->dreamGatePos, "the gate"}}) {
        requireFinite(where.x, what);
        requireFinite(where.y, what);
    }
}

// Words for the log only. The last branch is meant for lists, but a new alternative of SavedState
// would land there too, and would compile only if it has a size().
std::string kindOf(const SavedState& state) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                return "on or off";
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                return "a pickup state";
            } else if constexpr (std::is_same_v<T, float>) {
                return "a number";
            } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                return fmt::format("{} coins", value.size());
            } else {
                return fmt::format("a list of {}", value.size());
            }
        },
        state.value);
}

/// The reader has already refused parents that go round.
void requireKnownStates(const MapState* state) {
    // A null state, which is what clearGameState stores, skips the loop and passes. Otherwise the
    // check climbs from the current map through its parents, taking the sublevels of each on the
    // way.
    for (; state; state = state->parentState.get()) {
        requireKnownStates(state->currentLevelState.get());
        for (const auto& [index, visit] : state->subLevelStates) {
            requireKnownStates(visit.get());
        }
    }
}

}  // namespace

// The saved list may be longer than the fresh one: with 5 saved states and 3 fresh ones the last
// two are ignored, while 2 against 3 is a misfit. States are matched by position alone, so a
// change in the order of a level's objects shows only where the kinds differ.
std::string whyStatesMisfit(const SavedState::List& saved, const SavedState::List& fresh,
                            std::string_view owner) {
    if (saved.size() < fresh.size()) {
        return fmt::format("{} has {} states, where it has {} objects that keep one", owner,
                           saved.size(), fresh.size());
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const SavedState& was = saved[i];
        const SavedState& is = fresh[i];
        // None is what a compound that is not saved gives, and it takes any state; coins take
        // none as nothing taken.
        if (is.isNone() || (was.isNone() && std::holds_alternative<std::vector<bool>>(is.value))) {
            continue;
        }
        const bool sameKind = was.value.index() == is.value.index();
        const auto* coins = std::get_if<std::vector<bool>>(&was.value);
        // The test for the same kind has to come first, since it is what makes reading the fresh
        // value as coins valid. Coins must also match in number, so 12 saved against 10 fresh is a
        // misfit; inner lists are left to the recursion, which again allows a surplus.
        if (!sameKind || (coins && coins->size() != is.as<std::vector<bool>>().size())) {
            return fmt::format("state {} of {} is {}, where it takes {}", i, owner, kindOf(was),
                               kindOf(is));
        }
        if (const auto* inner = std::get_if<SavedState::List>(&was.value)) {
            // The owner's name grows with each step down, so a misfit inside the fourth state
            // reads as one of "compound 3 of the level".
            if (std::string why = whyStatesMisfit(*inner, is.as<SavedState::List>(),
                                                  fmt::format("compound {} of {}", i, owner));
                !why.empty()) {
                return why;
            }
        }
    }
    return {};
}

Ref<KXPersistentLevelStateManager> KXPersistentLevelStateManager::construct(
    const std::string& folder, Callback<void(KXPersistentLevelStateManager&)> ready,
    bool useLocalStorage, bool dontUseCloud) {
    const auto store = engine::createAsset<KXPersistentLevelStateManager>();
    // The id and the folder are stored before initialize, because `ready` may run inside that call
    // and may already use the store, for instance to refuse its save, which needs both.
    store->objectName_ = NorvakPlugin::getUUID();
    store->folder_ = folder;
    store->initialize(folder, useLocalStorage, !dontUseCloud, false)
        ->setResult([store, ready, folder] {
            // Saves past their age go first, so that nameOrphans does not announce files that are
            // about to disappear.
            store->deleteTooOldEntries();
            store->nameOrphans(folder);
            ready(*store);
        });
    return store;
}

void KXPersistentLevelStateManager::nameOrphans(const std::string& folder) const {
    for (const auto& [name, file] : getAllFileInfos()) {
        // The list can still hold entries marked as deleted, and those are no longer worth a
        // warning.
        if (name != objectName_ && !file.deleted) {
            engine::log::warning(
                "{} is a mid-level save of another device id than this one, {}: it is not "
                "resumed, and goes once it is {} days old",
                (std::filesystem::path(NorvakPlugin::SafeDataPath()) / folder / name).string(),
                objectName_, MAX_FILE_AGE.count());
        }
    }
}

void KXPersistentLevelStateManager::refuseSavedData(std::string_view why) {
    const std::filesystem::path file =
        std::filesystem::path(NorvakPlugin::SafeDataPath()) / folder_ / objectName_;
    engine::log::warning("{} does not fit its level, and is not resumed: {}", file.string(), why);
    refuseObject(objectName_);
}

void KXPersistentLevelStateManager::saveGameState(std::shared_ptr<MapState> state,
                                                  const std::optional<LevelPath>& path,
                                                  Written written) {
    // A null state still writes a record, so clearing replaces the earlier save and keeps the
    // path. Whoever calls getSavedData therefore has to check the state as well as the record.
    saveObject(objectName_, std::make_shared<SavedData>(SavedData{std::move(state), path}),
               std::move(written));
}

void KXPersistentLevelStateManager::deleteTooOldEntries() {
    for (const auto& [name, file] : getAllFileInfos()) {
        // A save of exactly 20 days stays. This device's own save is not exempt.
        if (utcNow() - file.date > MAX_FILE_AGE) {
            deletePermanent(name);
        }
    }
}

std::shared_ptr<MidLevelSave> KXPersistentLevelStateManager::read(std::istream& stream) {
    // Each stage relies on the one before: the bytes must form a graph, the graph must have the
    // shape of a save, and only then are the values looked at. A failure in any of them leaves as
    // a FormatError.
    auto save = std::make_shared<SavedData>(save_graph::fromGraph(nrbf::read(stream)));
    requireKnownStates(save->state.get());
    return save;
}

void KXPersistentLevelStateManager::write(std::ostream& stream, const SavedData& record) {
    // The bytes are gathered in memory first, so that an exception on the way leaves `stream`
    // untouched instead of holding half a save.
    std::ostringstream bytes;
    nrbf::write(bytes, save_graph::toGraph(record), save_graph::libraryName);
    // What the reader would refuse is not written: the level could not be resumed from it.
    std::istringstream written(bytes.str());
    // The result is dropped; what counts is that read throws when it would refuse these bytes.
    read(written);
    stream << bytes.view();
}

}  // namespace quillon
