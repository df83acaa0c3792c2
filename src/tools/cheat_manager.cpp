/*
 * Matches a stream of left and right presses against several sequences at once and runs an action
 * when one is complete. Each press goes through newCode to every cheat in the list, which keeps
 * its own count of the letters matched so far. The list is built on the first press, and the
 * actions write to `output`, save progress or clear the counts.
 */
#include "tools/cheat_manager.hpp"

#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

void KXCheatManager::describe(engine::TypeBuilder<KXCheatManager>& type) {
    type.field("output", &KXCheatManager::output)
        .method("rightButtonClick", &KXCheatManager::rightButtonClick)
        .method("leftButtonClick", &KXCheatManager::leftButtonClick);
}
ENGINE_REGISTER(KXCheatManager);

void KXCheatManager::cheat::newCode(code pressed) {
    const char letter = pressed == code::LeftButton ? 'L' : 'R';
    if (letter != codes[currentProgress]) {
        // A wrong letter can still open a new attempt: in RLRRLRLRRLR, a second R where L is due
        // leaves the progress at 1, not 0.
        currentProgress = letter == codes.front() ? 1 : 0;
    } else if (++currentProgress == codes.size()) {
        // Cleared before the action runs, so that the sequence can be entered again.
        currentProgress = 0;
        unlockAction();
    }
}

void KXCheatManager::newCode(code pressed) {
    ensureCheats();
    for (cheat& each : cheats_) {
        each.newCode(pressed);
    }
}

void KXCheatManager::ensureCheats() {
    if (cheats_.empty()) {
        cheats_ = {
            {"unlock all levels", "LLLRLLLLRLLL", bind(&KXCheatManager::unlockAllLevels)},
            {"dummy cheat", "RLRRLRLRRLR", bind(&KXCheatManager::dummyCheat)},
            {"reset cheat progress", "RRRRRRRRRR", bind(&KXCheatManager::resetCheatProgresses)},
        };
    }
}

void KXCheatManager::unlockAllLevels() {
    UnlockAllLevels();
    output->text = "You just unlock all levels.";
}

void KXCheatManager::dummyCheat() {
    output->text = "Are you trying to find a cheat?";
}

void KXCheatManager::resetCheatProgresses() {
    // After ten presses of R the dummy sequence stands at 1, with its first R matched, and this
    // clears it.
    for (cheat& each : cheats_) {
        each.currentProgress = 0;
    }
}

void KXCheatManager::UnlockAllLevels() {
    const KXMapData& catalogue = *KXMapData::Shared();
    KXLevelProgressData& progress = *KXLevelContext::Shared()->progressData;
    for (std::optional path = LevelPath{catalogue.defaultGame, 0, 0}; path;
         path = catalogue.getNextPath(*path)) {
        if (!progress.isFinished(*path)) {
            const auto record = std::make_shared<LevelProgress>();
            record->completed = true;
            progress.setItem(*path, record);
        }
    }
}

}  // namespace quillon
