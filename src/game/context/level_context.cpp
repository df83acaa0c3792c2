/*
 * Gives the rest of the game one place to reach the running level and the player's records.
 * Questions about the map, the path, the character and the mushroom growth are forwarded to the
 * managers that hold the state, which therefore have to be set up before most of these calls.
 * Syncing and resetting both end in one commit that waits for the records to load, and a reset
 * then clears the screen in steps behind the loading curtain.
 */
#include "game/context/level_context.hpp"

#include "engine/audio/audio.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/pointer.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/clock_seconds.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/save/mid_level_save.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/user_preferences.hpp"
#include "tools/debug/debug_menu.hpp"

namespace quillon {
namespace {

using Norvak::Storage::DataList;

constexpr float benchmarkSeconds = 25.0f;

// The frames behind the curtain at which a reset of the game takes its steps.
constexpr int resetUnloadFrame = 1;
constexpr int resetTitleFrame = 3;
constexpr int resetDoneFrame = 5;

void commitOnceLoaded() {
    DataList::notifyWhenDatalistsFinishLoading([] { DataList::commitAllChangesToServer(); });
}

}  // namespace

void KXLevelContext::describe(engine::TypeBuilder<KXLevelContext>& type) {
    type.field("popup", &KXLevelContext::popup)
        .field("splashVideo", &KXLevelContext::splashVideo)
        .field("initModifiers", &KXLevelContext::initModifiers)
        .method("tryQuit", &KXLevelContext::tryQuit);
}
ENGINE_REGISTER(KXLevelContext);

KXLevelContext::KXLevelContext() = default;

KXLevelContext::~KXLevelContext() = default;

Ref<KXLevelContext> KXLevelContext::Shared() {
    return engine::shared<Ref<KXLevelContext>>();
}

bool KXLevelContext::FastMainMenu() {
    return Shared()->initModifiers.fastMainMenu;
}

Ref<NVLODescriptionData> KXLevelContext::objectiveDescriptions() {
    return ResourceCash::Cash::
        Quillon_LevelObjectives__defaultDescriptions_template_NVLODescriptionData();
}

// Searches the scene for a map, whereas CurrentMap answers with the one that the level progress
// manager has on record, so the two can differ.
Ref<KXMap> KXLevelContext::getMapOnScreen() {
    return engine::findComponent<KXMap>();
}

// Null also while there is no level progress manager yet, so this can be asked early.
Ref<KXMap> KXLevelContext::CurrentMap() const {
    return levelProgress_ ? levelProgress_->currentMap : nullptr;
}

void KXLevelContext::setCurrentMap(KXMap* map) {
    levelProgress_->currentMap = map;
}

// Hands on the level progress manager's own path, which changes with the level. Code that runs
// later has to copy it, as the achievement evaluation does.
const std::optional<LevelPath>& KXLevelContext::currentPath() const {
    return levelProgress_->CurrentPath();
}

Ref<KXGameAreaChecker> KXLevelContext::gameAreaChecker() const {
    return CurrentMap()->areaChecker;
}

std::shared_ptr<CharacterProgress> KXLevelContext::characterProgress() const {
    return characterProgres_->progress();
}

void KXLevelContext::setCharacterProgress(std::shared_ptr<CharacterProgress> progress) {
    characterProgres_->setProgress(std::move(progress));
}

bool KXLevelContext::mushroomGrowEnabled() const {
    return growthManager_->enabled();
}

void KXLevelContext::setMushroomGrowEnabled(bool on) {
    growthManager_->setEnabled(on);
}

double KXLevelContext::RealSeconds() {
    return clockSeconds();
}

// Switches the debug menu on and off. No flag is kept: whether the component is on the event
// system's object decides if it is removed or added. Outside test mode the buttons do nothing.
void KXLevelContext::eachFrame() {
    namespace input = engine::input;
    const bool asked =
        input::gamepad().pressed(input::PadButton::LeftTrigger) || input::pressed(input::Key::V);
    if (!asked || !gameValues_->testModeEnabled) {
        return;
    }
    engine::SceneObject& host = *engine::ui::eventSystemObject();
    if (const Ref<DQBenchmark> menu = host.component<DQBenchmark>()) {
        engine::destroy(menu);
    } else {
        host.addComponent<DQBenchmark>();
    }
}

void KXLevelContext::whenDestroyed() {
    engine::log::info("destroying everything");
}

// Starts a sync of each record that is there and then asks for the commit. `onFinish` is optional
// and tied to the end of loading; nothing here waits for the server to answer the commit.
void KXLevelContext::syncWithCloud(Callback<> onFinish) {
    // A record that has not arrived yet is still in its first sync.
    const auto sync = [](const auto& record) {
        if (record) {
            record->syncWithCloud(false);
        }
    };
    sync(userPreferences);
    sync(characterProgres_);
    sync(progressData);
    sync(objectiveProgressData);
    commitOnceLoaded();
    if (onFinish) {
        DataList::notifyWhenDatalistsFinishLoading(std::move(onFinish));
    }
}

// All five stores are emptied before the commit is requested, so that one commit covers every
// deletion. The level and the menu are dealt with afterwards, behind the curtain.
void KXLevelContext::resetGame() {
    characterProgres_->deleteAll(false);
    objectiveProgressData->deleteAll(false);
    progressData->deleteAll(false);
    levelProgress_->PersistentState().deleteAll(false);
    userPreferences->deleteAll(false);
    commitOnceLoaded();

    // Steps are picked by exact frame number: 1 unloads the map if there is one, 3 shows the main
    // menu, and 5 reports the end. The other frames only answer false, so the curtain's count has
    // to pass through these numbers.
    const auto isFinished = [this](int frame) {
        if (frame == resetUnloadFrame && CurrentMap()) {
            loadMap(std::nullopt, OpeningReason::OpenFromEditor);
        } else if (frame == resetTitleFrame) {
            menuManager->showMainMenu(false);
        }
        return frame == resetDoneFrame;
    };
    KXMenuLoading::shared()->load({}, {bind(isFinished)});
}

void KXLevelContext::tryQuit() {
    // The options are numbered in the order of the button list below, so 0 is YES. Reordering the
    // buttons would change which one quits.
    const auto answered = [](int option) {
        if (option == 0) {
            OrvexExtensionMethods::quitApp();
        }
    };
    KXPopup::showDialog(localized("menu/exit_game_text"),
                        {localized("menu/common/YES"), localized("menu/common/NO")}, answered,
                        true);
}

engine::Routine KXLevelContext::closeGameAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    OrvexExtensionMethods::quitApp();
}

// Waits at least one frame, as the loop runs while the difference is still equal to the delay.
// Started at frame 100, a delay of 0 calls `onFinish` at frame 101 and a delay of 2 at frame 103.
engine::Routine KXLevelContext::doActionDelayedByFrame(int frameDelay, Callback<> onFinish) {
    const int start = engine::time::frameCount();
    while (engine::time::frameCount() - start <= frameDelay) {
        co_await engine::nextFrame();
    }
    onFinish();
}

// Replaces any sequence already in the options with the one given level; options not named here
// keep their values.
void KXLevelContext::initModForBenchmark(const LevelPath& path, StartOptions& options) {
    options.showMainMenu = false;
    options.sequence = {{.path = path}};
    options.closeGameAfter = benchmarkSeconds;
}

void KXLevelContext::setCamClearColor(Color color) {
    KXCamera::Shared()->cam()->backgroundColor = color;
}

// A request made before audio is initialised is dropped and not remembered, so it has to be made
// again afterwards.
void KXLevelContext::ActivateAudio(bool active) {
    if (engine::audio::isInitialised()) {
        active ? engine::audio::wake() : engine::audio::suspend();
        engine::audio::renderAudio();
    }
}

void KXLevelContext::_testPrint(std::string_view message) {
    engine::log::info("context print: {}", message);
}

}  // namespace quillon
