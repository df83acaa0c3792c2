/*
 * Runs the in-level HUD: health, coins, the pause and inventory buttons, and the secondary menus
 * for weapons, market and comments. whenCreated builds the menus and connects their events once,
 * while setVisible attaches the HUD to the current map and detaches it again. In between, events
 * from the map and the character refresh the coin and health displays. Timed effects share one
 * action manager, which setVisible stops before it resets the parts, so an effect from the last
 * level cannot run on into the next.
 */
#include "hud/in_level/game_hud.hpp"

#include "characters/player/player.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/actions/action.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "hud/in_level/hard_coin_strip.hpp"
#include "hud/in_level/hud_tutorial.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/market.hpp"
#include "hud/overlays/boss_health_bar.hpp"
#include "hud/overlays/objective_description_menu.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "menus/components/rating_bar.hpp"
#include "menus/gui/safe_area.hpp"
#include "menus/navigation/menu_control.hpp"
#include "menus/scrubbed_clip.hpp"
#include "menus/settings/settings.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/storage/game_statistics.hpp"
#include "tools/recording/comment_menu.hpp"

namespace quillon {
namespace {

namespace Cash = ResourceCash::Cash;

// Selectables whose names start with this get the weapon sound instead of the general one.
constexpr std::string_view itemNamePrefix = "_item_";
constexpr float inventoryRevealTime = 0.25f;

Ref<KXMap> currentMap() {
    return KXLevelContext::Shared()->CurrentMap();
}

}  // namespace

// The control is made here because whenCreated already subscribes to its itemSelected event.
KXGameHud2::KXGameHud2() : menuControl_(std::make_shared<KXMenuControlWithoutCursor>()) {}

KXGameHud2::~KXGameHud2() = default;

Ref<KXGameHud2> KXGameHud2::construct() {
    const auto hud = Cash::Instantiate(Cash::Quillon_menu_templates__gameHud_1_template_KXGameHud2);
    hud->setVisible(false);
    return hud;
}

void KXGameHud2::whenCreated() {
    KXMenu::whenCreated();
    animator_ = component<engine::Animator>();
    dropDownAnimations.goPosImmediate(closedPose);
    closeAnimEnd();
    canvas->setCamera(engine::Camera::main());
    object().setActive(false);
    createSecondaryMenus();
    menuControl_->itemSelected.add(bind([this](engine::ui::Selectable& selected) {
        post(selected.name().starts_with(itemNamePrefix) ? akWeponRollofEvent : akRollofEvent);
    }));
    // Records the layout position from the template at creation, as a reference for code that
    // moves the buttons.
    pauseMenu.buttonsOriginalPos = pauseMenu.buttons->transform().localPosition();
}

void KXGameHud2::createSecondaryMenus() {
    // Created under the HUD's parent, which makes it a sibling and not a child. Destroying the HUD
    // would not take it along, so whenDestroyed removes it by hand.
    weaponMenu = Cash::Instantiate(
        Cash::Quillon_menu_templates__WeaponMenu_template_WeaponSelectMenu, transform().parent());
    weaponMenu->weaponEquipped.add(bind(&KXGameHud2::weaponEquipped));
    weaponMenu->shieldEquipped.add(bind(&KXGameHud2::shieldEquipped));
    weaponMenu->onClose = bind(&KXGameHud2::secondaryMenuClosed);

    marketHud = Cash::Instantiate(Cash::Quillon_menu_templates__market_template_KXMarketHud);
    marketHud->onClose = bind(&KXGameHud2::secondaryMenuClosed);
    // commentMenu is not instantiated here, unlike the two menus above, so it must already be set
    // when this runs.
    commentMenu->onClose = bind(&KXGameHud2::commentOnClose);
}

void KXGameHud2::whenStarted() {
    handleHudDpi();
    handleAnchorPoses();
}

void KXGameHud2::whenDestroyed() {
    if (weaponMenu) {
        engine::destroy(weaponMenu->object());
    }
}

void KXGameHud2::handleHudDpi() {
    const float reported = engine::screen::dpi();
    // Some screens report a density of zero, which would leave the anchors with the free factor
    // alone.
    const float dpi = engine::approximately(reported, 0.0f) ? fallbackDpi : reported;
    // Dividing by the canvas scale cancels the canvas's own scaling, so the size follows the
    // screen's density; the free factor is then added on top. For example, a density of 320, a
    // scale factor of 0.005, a canvas scale of 2 and a free factor of 0.2 give 320 * 0.005 / 2 +
    // 0.2 = 1.
    const float scale = dpi * hudDpiScaleFactor / canvas->scaleFactor() + hudDpiFreeScaleFactor;
    for (const HudAnchors::HudAnchorInfo& anchor : hudAnchors.anchorInfos) {
        if (anchor.tr) {
            anchor.tr->transform().setLocalScale(Vec3(scale));
        }
    }
}

void KXGameHud2::handleAnchorPoses() {
    for (const Ref<engine::ui::Box>& area : safeAreas) {
        Norvak::UI::ScreenSafeArea::fit(*area, engine::ui::Box::of(object()).rect());
    }
}

void KXGameHud2::setVisible(bool shown) {
    // A repeated call must stop here, since bindToLevel would otherwise add the health handler a
    // second time.
    if (shown == visible()) {
        return;
    }
    actionManager_.stopAllActions();
    updateState(nextStateOnUnpause_, MenuState::Playing);
    weaponMenu->setVisible(false);
    object().setActive(shown);
    prepareParts();
    if (shown) {
        // Needs a current map: the pointer is dereferenced without a test, so the level must be in
        // place before the HUD is shown.
        bindToLevel(*currentMap());
    } else {
        leaveLevel();
    }
    updateState(state_, MenuState::Playing);
    updateHiddenHud();
}

void KXGameHud2::prepareParts() {
    hardCoinHud->prepare(*this);
    dreamHud->prepare(*this);
    marketHud->prepare(*this);
    tutorial->prepare(*this);
    cinematic.prepare();
    saveLabel.prepare();
    // A level may have been left straight from the open pause menu.
    dropDownAnimations.goPosImmediate(closedPose);
    showPauseItems(false);
}

// Connects the HUD to the map's character and counters. The health handler added here is removed
// again by leaveLevel, through the character kept in chr_.
void KXGameHud2::bindToLevel(KXMap& map) {
    chr_ = map.character;
    healthBar->object().setActive(!map.hiddenHud);
    healthBar->setMaxItem(chr_->maxHealth());
    // Silent, because filling the bar at the start of a level is not a change of health.
    showHealth(true);
    chr_->Health().onChange.add(bind(&KXGameHud2::health_onChange));
    animator_->setBool(openFlag, false);
    animator_->setTrigger("restart");

    // leaveLevel does not drop this subscription, so showing the HUD again on the same map would
    // otherwise refresh the coins twice per pickup.
    map.coinCollected.removeAllOf(*this);
    map.coinCollected.add(bind(&KXGameHud2::refreshCoinAmount));
    goldCanvasGroup->object().setActive(map.CoinsEnabled());
    // Keeps the share of the connected levels fixed, so that later refreshes add just this map's
    // count. With 30 coins in total and 12 from this map, the share is 18, and the next coin shows
    // 18 + 13 = 31.
    coinAmountFromOtherMaps_ = map.statistics->numberOfCollectedCoinsIncludingConnectedLevels() -
                               map.statistics->coinsCollected;
    refreshCoinAmount();
    handleButtonBeginningVisibility();
    menuControl_->Start(pauseButton, input_);
}

void KXGameHud2::leaveLevel() {
    KXSettings::open(false);
    bossHealthBar->setVisible(false);
    // Empties chr_ while the handler is being removed, and does nothing if no character was bound.
    // The HUD therefore holds no character between levels.
    if (const Ref<KXCharacter2> hero = std::exchange(chr_, nullptr)) {
        hero->Health().onChange.remove(bind(&KXGameHud2::health_onChange));
    }
    menuControl_->End();
}

void KXGameHud2::showHealth(bool silent) {
    // Without a map, or on one that hides the HUD, the bar keeps its last value.
    if (const Ref<KXMap> map = currentMap(); map && !map->hiddenHud) {
        healthBar->setCurrentValue(engine::roundToInt(chr_->Health().current()), silent);
    }
}

void KXGameHud2::refreshCoinAmount() {
    goldAmount = coinAmountFromOtherMaps_ + currentMap()->statistics->coinsCollected;
    // No effect at zero, so a level that starts without coins opens quietly.
    if (goldAmount > 0) {
        goldTakeEffect->restart();
    }
    coinTextChange(std::to_string(goldAmount));
}

void KXGameHud2::handleButtonBeginningVisibility() {
    const bool hidden = currentMap()->hiddenHud;
    // The inventory button appears only if the weapon menu has something to offer and the map
    // shows its HUD.
    const bool hasChoice = weaponMenu->shouldShowButton() && !hidden;
    inventory->object().setActive(hasChoice);
    pauseButton->object().setActive(!hidden);
    commentButton->setActive(KXLevelContext::gprConnection() != nullptr);
    // The coin counter moves aside to make room for the inventory button, and sits at the zero
    // offset without it.
    coinInnerAnchor->setPosition(hasChoice ? coinInnerAnchorMidPos : Vec2());
}

void KXGameHud2::weaponTaken() {
    // If the button is already there, a further weapon changes nothing, so the reveal and its
    // tutorial are not repeated.
    if (inventory->object().activeSelf() || !weaponMenu->shouldShowButton()) {
        return;
    }
    inventory->object().setActive(true);
    // Starts fully transparent, so the button does not flash up before its "enable" animation
    // begins.
    inventory->targetGraphic->setColor(Color::white().withAlpha(0.0f));
    actionManager_.doTimedAction(inventoryRevealTime, bind([this](float progress) {
                                     const float eased = AbstractAction::BendProgress(
                                         AbstractAction::MoveType::Soft, progress);
                                     // Slides from the zero offset, where
                                     // handleButtonBeginningVisibility left the counter, to the
                                     // same position that it sets when the button is there from
                                     // the start.
                                     coinInnerAnchor->setPosition(coinInnerAnchorMidPos * eased);
                                 }));
    inventory->component<engine::Animator>()->setTrigger("enable");
    tutorial->showTutorial(MenuState::Inventory);
}

void KXGameHud2::weaponEquipped(int id) {
    if (const Ref<KXMap> map = currentMap()) {
        map->character->setSelectedWeaponId(id);
    }
}

void KXGameHud2::shieldEquipped(int value) {
    if (const Ref<KXMap> map = currentMap()) {
        // The menu reports shields with an offset added, which is taken off to get the id. If the
        // offset were 100, a value of 102 would select shield 2.
        map->character->setSelectedShieldId(value - weaponMenu->shieldEventOffset);
    }
}

void KXGameHud2::setLevelPath(const std::optional<LevelPath>& path, bool showObjectives) {
    levelPath_ = path;
    // The objectives are shown on entering a main level, not on a sub-level and not without a
    // path.
    if (path && !path->isSubLevel() && showObjectives) {
        objectiveMenu->setVisibleForMap(*KXLevelContext::Shared()->objectiveProgressData);
    }
}

void KXGameHud2::setCinematicOpen(bool open) {
    if (open) {
        cinematic.open();
    } else {
        cinematic.close(*this);
    }
}

void KXGameHud2::gameIsSaved() {
    const std::optional<LevelPath>& path = KXLevelContext::Shared()->currentPath();
    // The label is limited to the level with world 0 and level 0; saves elsewhere show nothing.
    if (path && path->world == 0 && path->level == 0) {
        saveLabel.showLabel(*this);
    }
}

void KXGameHud2::gameIsNotSaved() {
    // Uses the same reset as prepareParts, which puts the label back to its starting state.
    saveLabel.prepare();
}

void KXGameHud2::playHealTakeFailAnim() {
    if (healthFullEffect) {
        healthFullEffect->restart();
    }
}

// Plays a clip under the control of the action manager instead of the player's own clock. The clip
// is started frozen, and its time is then set from the action's progress: a clip of 2 seconds at
// progress 0.25 is sampled at 0.5 seconds. `update` gets the same progress after the pose is set,
// so it can build on the new pose.
void KXGameHud2::playAnim(engine::ClipPlayer& player, const std::string& clipName,
                          Callback<void(float)> update, Callback<> onFinish) {
    const Ref<engine::ClipState> clip = playFrozen(player, clipName);
    // The clip is captured by value, which keeps it alive, but the player by reference, so the
    // player must outlive the action.
    const auto step = [clip, &player, update](float progress) {
        clip->time = clip->length() * progress;
        // Now, so that the last pose is shown before `onFinish` can stop the player.
        player.sample();
        update(progress);
    };
    actionManager_.doTimedAction(clip->length(), player.bind(step), std::move(onFinish));
}

// Posts on the HUD's own object, so sounds from the menus belong to the HUD and not to the button
// that caused them.
void KXGameHud2::post(engine::audio::Id event) const {
    engine::audio::postEvent(event, object());
}

void KXGameHud2::_nativeLog(const std::string& message) {
    NorvakPlugin::NativeLog(message);
}

}  // namespace quillon
