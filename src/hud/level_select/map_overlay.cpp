/*
 * Joins the overlay's buttons to the map and to the story book, settings and social screens. The
 * selected world's index is kept in the HUD: the map writes it through `setWorldIndex`, and the
 * world button reads it back through `ui->SelectedWorld()`. A step on that button goes through
 * `setValue` to the map's `ZoomToWorld`, while a click zooms out. The button's handlers use `ui`
 * unchecked, so `setMenuUI` has to come before them.
 */
#include "hud/level_select/map_overlay.hpp"

#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "hud/level_select/download_notifier.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/story_book/story_book.hpp"
#include "hud/text/string_operations.hpp"
#include "menus/gui/safe_area.hpp"
#include "menus/settings/settings.hpp"
#include "platform/social/social_facade.hpp"

namespace quillon {

namespace {

using Navigation = KXMenuControlWithoutCursor;

// A change of this size or less counts as no change.
constexpr float smallestStep = 0.001f;
// In unscaled time, so that a held stick walks from world to world instead of racing through them.
constexpr float stepPause = 0.15f;

}  // namespace

void KXLevelSelectWorldButton::Press() {
    if (isUsable()) {
        ui->ZoomOut();
    }
}

void KXLevelSelectWorldButton::whenClicked(engine::ui::PointerEvent& pointer) {
    if (pointer.isPrimary()) {
        Press();
    }
}

// Not a position along the worlds: 1 on the last world, 0 on the others and also where there is
// just one. At 1 the slider still has room to go down, at 0 to go up.
float KXLevelSelectWorldButton::value() const {
    const auto lastWorld = std::ssize(ui->worldList) - 1;
    return lastWorld > 0 && ui->SelectedWorld() == lastWorld ? 1.0f : 0.0f;
}

// With four worlds and index 3 selected, `value` is 1; writing 0.5 gives a change of -0.5 and so
// the target 2. From index 1, where `value` is 0, writing 1 gives the target 2.
void KXLevelSelectWorldButton::setValue(float value) {
    const float change = value - this->value();
    const int target = ui->SelectedWorld() + (change > 0.0f ? 1 : -1);
    const float now = engine::time::unscaledNow();
    // A refused write leaves `lastMoveTime_` alone, so it does not lengthen the pause.
    if (std::abs(change) > smallestStep && target >= 0 && target <= ui->MaxUnlockedWorldIndex() &&
        now - lastMoveTime_ > stepPause) {
        lastMoveTime_ = now;
        ui->ZoomToWorld(target);
    }
}

Navigation::Type KXLevelSelectWorldButton::type() const {
    return Navigation::Type::Slider;
}

Navigation::Direction KXLevelSelectWorldButton::direction() const {
    return Navigation::Direction::leftRight;
}

void KXLevelSelectWorldButton::whenStarted() {
    // Clearing first leaves this button as the sole listener, however often it is started.
    ui->menuControl.controlTypeCanged.clear();
    ui->menuControl.controlTypeCanged.add(bind(&KXLevelSelectWorldButton::controlTypeCanged));
}

void KXLevelSelectWorldButton::controlTypeCanged(Navigation::ControlType type) {
    // From afar no stone can be selected.
    if (type == Navigation::ControlType::Button &&
        ui->state() != KXLevelSelectMenuUI::State::Zoomed) {
        ui->zoomToNearestWorld();
    }
}

ENGINE_REGISTER(KXLevelSelectWorldButton);

void KXLevelSelectHud::setWorldIndex(int index) {
    // The index starts at -1, so the first call with 0 still fills in the texts.
    if (std::exchange(worldIndex_, index) == index) {
        return;
    }
    const std::string name = KXMapData::Shared()->DefaultGame().getWorld(index).Name();
    for (const Ref<engine::ui::Text>& text : worldButtonTexts) {
        text->text = fmt::format("{} - {}", index + 1, name);
    }
    // The first text alone is measured and scaled, so the list must not be empty. With
    // `maxTextLength` 300 and a width of 400 the scale is 0.75, while a short name stops at
    // `maxTextScale`.
    engine::ui::Text& first = *worldButtonTexts.at(0);
    const float width = StringOperations::getLocalWidth(first.text, first.font, first.size);
    first.transform().setLocalScale(Vec3(std::min(maxTextScale, maxTextLength / width)));
}

// Sets whether the group reacts to input; nothing here hides it.
void KXLevelSelectHud::setWorldButtonVisiblility(bool visible) {
    worldDisplayer->interactable = visible;
}

void KXLevelSelectHud::refreshSafeArea() {
    for (const Ref<engine::ui::Box>& area : safeAreas) {
        Norvak::UI::ScreenSafeArea::fit(*area, area->parentBox()->rect());
    }
}

void KXLevelSelectHud::worldButtonAction() {
    menuUI()->ZoomOut();
}

void KXLevelSelectHud::storyButtonAction() {
    storyBook->setVisible(true, true);
}

// A press that comes before the book is ready is dropped, not remembered.
void KXLevelSelectHud::storyCloseAction() {
    if (storyBook->readyToClose()) {
        storyBook->setVisible(false, true);
    }
}

void KXLevelSelectHud::setOptionsOpenAction(bool open) {
    KXSettings::open(open);
}

void KXLevelSelectHud::leaderboardAction() {
    KXSocial::Shared()->showLeaderboard(std::nullopt);
}

void KXLevelSelectHud::gameCenterAction() {
    KXSocial::Shared()->showMenu();
}

void KXLevelSelectHud::whenCreated() {
    canvas->setCamera(engine::Camera::main());
    predownloadHud->gettingVisible();
    storyBook->hud = this;
    // The button would be a second way to the same list where the achievements screen already has
    // the leaderboard.
    leaderboardButton->object().setActive(
        !KXSocial::Shared()->social()->achievementsUIHasLeaderboard());
}

// Ends what `whenCreated` announced to the notifier, and closes the settings so that they do not
// outlive the map's overlay.
void KXLevelSelectHud::whenDestroyed() {
    predownloadHud->gettingInvisible();
    KXSettings::open(false);
}

void KXLevelSelectHud::describe(engine::TypeBuilder<KXLevelSelectHud>& type) {
    using Self = KXLevelSelectHud;
    type.field("canvas", &Self::canvas)
        .field("worldDisplayer", &Self::worldDisplayer)
        .field("worldButtonTexts", &Self::worldButtonTexts)
        .field("storyBook", &Self::storyBook)
        .field("predownloadHud", &Self::predownloadHud)
        .field("worldButton", &Self::worldButton)
        .field("leaderboardButton", &Self::leaderboardButton)
        .field("maxTextScale", &Self::maxTextScale)
        .field("maxTextLength", &Self::maxTextLength)
        .field("safeAreas", &Self::safeAreas)
        .method("worldButtonAction", &Self::worldButtonAction)
        .method("storyButtonAction", &Self::storyButtonAction)
        .method("storyCloseAction", &Self::storyCloseAction)
        .method("setOptionsOpenAction", &Self::setOptionsOpenAction)
        .method("leaderboardAction", &Self::leaderboardAction)
        .method("gameCenterAction", &Self::gameCenterAction);
}
ENGINE_REGISTER(KXLevelSelectHud);

}  // namespace quillon
