/*
 * Receives what level objects report during play and turns it into statistics, changes of state
 * and events. Reports that end the run test for play mode and then leave it, so the first one
 * wins. Changes to a saved state go out as callbacks through `requestModifyingState`, for the map
 * keeps no save of its own. The choice about tutorials is made here too, and callers who ask while
 * its dialog is open wait in `tutorialResult_` for the same answer.
 */
#include "characters/player/player.hpp"
#include "characters/player/walk_target.hpp"
#include "enemies/creatures/burping_beauty.hpp"
#include "game/context/level_context.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/game_state.hpp"
#include "game/level/kill_coin_handler.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resource_cash.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/hard_coin_strip.hpp"
#include "hud/overlays/item_take_menu.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/coins/objective_coin.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {
namespace {

using Reason = KXCharacter::TakeDamageReason;

/// How long the hero goes on holding an item up after its presentation has begun.
constexpr float itemPoseOverlap = 0.2f;
constexpr Vec2 dreamBadgeOffset{0.0f, 2.0f};

KXGameHud2& hud() {
    return *KXLevelContext::Shared()->menuManager->gameHud;
}

/// A change to the saved state that only applies when there are statistics to change.
KXMap::StateModifier changing(Callback<void(GameState&)> change) {
    return [change](GameState* state) {
        // Lets `change` use the statistics without testing them; false tells the caller that the
        // state was left alone.
        const bool canChange = state && state->statistics;
        if (canChange) {
            change(*state);
        }
        return canChange;
    };
}

}  // namespace

InputResult KXMap::walkToTarget(const WalkArgs& args) {
    // Listeners hear of the input even when the target is then refused, in which case the hero is
    // not told to walk.
    onInput(args);
    return walkTargetAnimManager_->walkToTarget(args) ? character->walkToTarget(args)
                                                      : InputResult::CantBeUsed;
}

void KXMap::coinTaken(int amount) {
    // Counted before the event, so a listener that reads the statistics finds the new total.
    statistics->coinsCollected += amount;
    coinCollected(amount);
}

void KXMap::takeCoin(KXMapModifier* /*source*/, Vec3 position, int amount) {
    if (coinsEnabled_) {
        killCoinHandler_->takeCoin(position, amount);
        coinTaken(amount);
    }
}

bool KXMap::hardCoinTaken(KXObjectiveCoin& coin) {
    if (!isOnPlayMode()) {
        return false;
    }
    hud().hardCoinHud->takeHardCoin(*this, coin);
    statistics->collectedHardCoins.push_back(coin.index);
    // The coin goes into the saved statistics as well as the run's own. `setState` replaces the
    // run's statistics with the saved ones, so a retry from an older save would otherwise lose it.
    // The index is captured by value, which leaves the callback independent of the coin.
    requestModifyingState(changing([slot = coin.index](GameState& saved) {
        saved.statistics->collectedHardCoins.push_back(slot);
    }));
    return true;
}

void KXMap::deerSpiritTaken(KXDeerStone& /*stone*/, KXDeerSpirit& /*spirit*/) {
    ++statistics->deerSpiritEscorted;
}

void KXMap::showDreamBadge(Vec3 position) {
    if (isOnPlayMode()) {
        hud().dreamHud->takeDreamBadge(position);
    }
}

void KXMap::mushroomGrew(KXMushroom2& mushroom) {
    ++statistics->mushroomSpent;
    mushroomGrowed(mushroom);
}

void KXMap::setCharacterItemSilent(ItemType type, int id) {
    if (type == ItemType::shield) {
        character->setSelectedShieldId(id);
    } else if (type == ItemType::weapon) {
        character->setSelectedWeaponId(id);
    }
}

bool KXMap::showItemTakeMenu(KXCharacter2* taker, ItemType type, int id,
                             Callback<> itemPickedByUser) {
    // `showItem` is asked last because it starts the presentation: another taker, or a hero who
    // cannot take an item now, must not set it off.
    if (taker != character || !character->canTakeItem() ||
        !showItem({type, id, std::move(itemPickedByUser)})) {
        return false;
    }
    const Ref<KXItemTakeMenu> menu =
        ResourceCash::Cash::Quillon_menu_templates__item_alma_menusu_template_KXItemTakeMenu();
    // The template is read here just for its delay. With a delay of 1 second the hero holds the
    // item up for 1.2.
    const float poseTime = menu->startDelay + itemPoseOverlap;
    if (type == ItemType::shield) {
        character->takeShield(id, poseTime);
    } else {
        character->takeWeapon(id, poseTime);
    }
    return true;
}

void KXMap::checkPointReached(KXMapCheckpoint* checkpoint) {
    if (!isOnPlayMode()) {
        return;
    }
    // One is added so that 0 can mean that none was reached: checkpoint 0 gives 1. A save at the
    // hero's own position leaves the number as it was.
    if (checkpoint) {
        CurrentCheckpoint = checkpoint->index + 1;
    }
    // Set before the event, since `State` takes the hero's position from here and a listener may
    // save at once.
    lastChrStartPos = checkpoint ? checkpoint->pos : Vec2(character->tr().localPosition());
    checkpointReached(checkpoint);
}

void KXMap::characterWasHit(const KXCharacter::TakeDamageParams& hit) {
    characterTookDamage(*hit.chr);
    if (hit.isFatal) {
        characterDied(hit);
    }
}

void KXMap::characterDied(const KXCharacter::TakeDamageParams& hit) {
    if (!isOnPlayMode()) {
        return;
    }
    state_ = PlayerState::died;
    releaseCamera();
    // The death is written to the saved state, because a retry takes its statistics from there: a
    // saved count of 2 becomes 3. The time goes along, so after a death at 45 seconds the restored
    // clock carries on from 45.
    requestModifyingState(changing([played = PassedTime()](GameState& saved) {
        ++saved.statistics->dieCount;
        saved.timePassed = played;
    }));
    died(hit.damageReason.reason);
}

// Builds a fatal hit by hand and skips `characterWasHit`, so `died` is raised without
// `characterTookDamage`.
void KXMap::chrFallFromScreen() {
    characterDied({character, {Reason::FallFromScreen, {}}, true});
}

void KXMap::killCharacterFromMenu() {
    characterDied({character, {Reason::PlayerWill, {}}, true});
}

void KXMap::blurpedForLevel(KXBlurpingBeauty& gate) {
    if (!isOnPlayMode()) {
        return;
    }
    state_ = PlayerState::enteringSubLevel;
    // All three positions are stored before the event, so a state saved by a listener knows where
    // the hero returns after failing and after succeeding.
    lastChrStartPos = gate.normalSpawnPos();
    lastChrStartPosForSuccess_ = gate.SuccessSpawnPos();
    lastDreamGatePos_ = gate.pos + dreamBadgeOffset;
    enteringSubLevel(*this, gate.level, gate.breakeDreamworldAchievement);
}

void KXMap::enableAllControls() {
    KXLevelContext::Shared()->GrowthManager()->setEnabledControls(allControls);
}

void KXMap::shouldShowTutorial(Callback<void(bool)> result) {
    const KXLevelContext& context = *KXLevelContext::Shared();
    const auto preferences = context.userPreferences->deviceTypePreferences();
    // A level can start with some controls switched off, so declining the tutorials has to switch
    // them all on.
    const Callback<void(bool)> answer = bind([this, result](bool show) {
        if (!show) {
            enableAllControls();
        }
        result(show);
    });

    if (preferences->screenJoypadType == KXUserPreferences::ScreenJoypadType::Static) {
        answer(false);
        return;
    }
    const std::optional<LevelPath>& path = context.currentPath();
    // A main level that is not yet finished shows its tutorials without asking. Sublevels and
    // finished levels go on to the tests below.
    if (!path || !(path->isSubLevel() || context.progressData->isFinished(*path))) {
        answer(true);
        return;
    }
    if (tutorialDialogIsOpen_) {
        // Queues the plain `result` and not `answer`, as the first caller's `answer` already
        // enables the controls for the whole level.
        tutorialResult_.add(std::move(result));
        return;
    }
    const bool usesGamepad = KXInput::LastControllerType() == KXInput::GameController;
    // Marks the question as asked even when it is then skipped, for instance because of a gamepad.
    // `State` saves the mark, so a restored level does not ask again.
    const bool askedBefore = std::exchange(tutorialsAsked_, true);
    if (!askAboutTutorial || usesGamepad || askedBefore) {
        answer(usesGamepad || !preferences->tutorialsDisabled);
    } else {
        askTutorialQuestion(answer);
    }
}

void KXMap::askTutorialQuestion(Callback<void(bool)> answer) {
    tutorialDialogIsOpen_ = true;
    const auto chosen = [this, answer](int option) {
        const bool show = option == 0;
        KXUserPreferences& record = *KXLevelContext::Shared()->userPreferences;
        const auto preferences = record.deviceTypePreferences();
        // Stored as a preference, which `shouldShowTutorial` follows when it skips the question.
        preferences->tutorialsDisabled = !show;
        record.setDeviceTypePreferences(preferences);
        answer(show);
        // Taking the queue out empties it, so a later answer does not reach these callers a second
        // time.
        std::exchange(tutorialResult_, {})(show);
        tutorialDialogIsOpen_ = false;
    };
    KXPopup::showDialog(
        localized("tutorial/show_question"),
        {localized("tutorial/show_question_yes"), localized("tutorial/show_question_no")},
        bind(chosen), true);
}

}  // namespace quillon
