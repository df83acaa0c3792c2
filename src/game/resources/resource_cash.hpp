/*
 * Gives each resource a typed, constant slot made of a number and a path, while the loaded object
 * itself sits in shared storage under that number. Calling a slot looks there first and loads by
 * path only when the place is empty. Instantiate goes through the same call and then copies the
 * result. Clear empties the storage but leaves the slots valid, so they can be called again at
 * once.
 */
#pragma once

#include "foundation/core.hpp"

namespace quillon {

// Declarations are enough to name these types in the slots below. Code that calls a slot must
// include the full class, because the dynamic_cast inside needs a complete type.
class FullEffect;
class KXAkPackageManager;
class KXBlurpingBeautyBody;
class KXCharacter2;
class KXCharacterItemCollectable;
class KXCoinBehaviour;
class KXDeerSpirit;
class KXDragonHoleBody;
class KXFrog;
class KXGameHud2;
class KXGameOverMenuUI;
class KXHealBody;
class KXItemTakeMenu;
class KXJoypadTutorialUI;
class KXJoypadUI;
class KXLevelDetailStone;
class KXLevelSelectMenuUI;
class KXMainMenuUI2;
class KXManuelTriggerBody;
class KXMapExit;
class KXMarketHud;
class KXMenuSelectionCursor;
class KXMushroom2;
class KXObjectiveCoinBody;
class KXParticleItem;
class KXSettings;
class KXStaticJoypadUI;
class KXTriggerEnterful;
class KXWeaponData;
class NVFullEffect;
class NVLODescriptionData;
class NVProgressBarAnimation;
class SBOrvexSprite;
class SubtitleDisplayer;
class TBAnimationController;
class TBSAnimationOwner;
class WeaponSelectMenu;
namespace Norvak {
// Nested in quillon, so the slot list can write Norvak::SpriteSheet without a longer qualifier.
class SpriteSheet;
}

}  // namespace quillon

/// The resources that code asks for by name. Each is loaded at its first use and held until the
/// level changes. Call a slot for its resource, or hand it to `Instantiate` for a copy.
namespace quillon::ResourceCash::Cash {

// Sizes the shared array, so valid slot numbers run from 0 to 48. A new slot numbered 49 needs
// this raised to 50, or its first call throws.
inline constexpr int slotCount = 49;

// Returns a reference into the shared storage: assigning to it fills the slot for every later
// caller.
engine::RefBase& heldIn(int slot);
void Clear();

// Loads by path without touching the storage; keeping the result is up to the slot.
template <class T>
Ref<T> lo(std::string_view path) {
    return engine::load<T>(path);
}

// Holds no resource itself, which is what lets slots be compile-time constants. Copies of a slot
// share one stored object, since they carry the same number.
template <class T>
struct Slot {
    // Must be unique among the slots: two with one number would share a place, and whichever
    // loaded first would fill it for both.
    int index;
    // A view, not a copy, so the text must outlive the slot; the string literals used below last
    // for the whole program.
    std::string_view path;

    /// None when the path does not resolve; the next call tries again.
    Ref<T> operator()() const {
        // Taken by reference, so that the assignment below lands in the shared storage and not in
        // a local copy.
        engine::RefBase& held = heldIn(index);
        // Only an empty place triggers a load. After a successful first call, later ones return
        // the same object without using the path.
        if (!held.asObject()) {
            held = lo<T>(path);
        }
        // The storage has no resource type, so the cast brings T back. When the load found
        // nothing, the pointer is null and so is the answer.
        return dynamic_cast<T*>(held.asObject());
    }
};

/// Throws when the resource is missing.
template <class T>
Ref<T> Instantiate(const Slot<T>& slot, engine::Transform* parent = nullptr) {
    // Keeps a reference of its own while copying, and fills the slot as a side effect, so a second
    // copy needs no second load.
    const Ref<T> resource = slot();
    if (!resource) {
        // Names the path, since the slot number alone would tell a reader of the message little.
        throw std::runtime_error(fmt::format("the resource \"{}\" is missing", slot.path));
    }
    // The copy is handed to the caller and is not stored; the slot goes on holding the resource it
    // was made from.
    return engine::instantiate(resource, parent);
}

// Slot names follow the path: slashes and spaces become underscores, with a double one before the
// last part, then the kind and the type. So "Quillon/map templates/tut hand" gives
// Quillon_map_templates__tut_hand_template_TBSAnimationOwner. The code never reads the name;
// number and path alone decide what is loaded.
inline constexpr Slot<engine::ParticleSystem>
    Quillon_Effect_SwipeEffect__swipeEffect_template_ParticleSystem{
        0, "Quillon/Effect/SwipeEffect/swipeEffect"};
inline constexpr Slot<KXDragonHoleBody>
    Quillon_map_templates__dragon_hole_template_KXDragonHoleBody{
        1, "Quillon/map templates/dragon_hole"};
// The kind in the name, here mat, is not part of the path.
inline constexpr Slot<engine::Material> Quillon_Common__zmaterial_mat_Material{
    2, "Quillon/Common/zmaterial"};
inline constexpr Slot<KXFrog> Quillon_map_templates__frog_template_KXFrog{
    3, "Quillon/map templates/frog"};
inline constexpr Slot<NVLODescriptionData>
    Quillon_LevelObjectives__defaultDescriptions_template_NVLODescriptionData{
        4, "Quillon/LevelObjectives/defaultDescriptions"};
inline constexpr Slot<engine::Material> Quillon_Common__defaultWhite_mat_Material{
    5, "Quillon/Common/defaultWhite"};
inline constexpr Slot<KXParticleItem>
    Quillon_Effect_SwipeEffect__touchParticles_template_KXParticleItem{
        6, "Quillon/Effect/SwipeEffect/touchParticles"};
inline constexpr Slot<FullEffect> Quillon_Effect_SwipeEffect__fingerAnim_template_FullEffect{
    7, "Quillon/Effect/SwipeEffect/fingerAnim"};
inline constexpr Slot<TBSAnimationOwner> Quillon_map_templates__tut_hand_template_TBSAnimationOwner{
    8, "Quillon/map templates/tut hand"};
// This slot and the next two share a type, so swapping them by mistake would still compile; only
// the name shows which is meant.
inline constexpr Slot<NVFullEffect> Quillon_Effect_WalkTargets__walk_target_template_NVFullEffect{
    9, "Quillon/Effect/WalkTargets/walk target"};
inline constexpr Slot<NVFullEffect>
    Quillon_Effect_WalkTargets__walk_target_air_template_NVFullEffect{
        10, "Quillon/Effect/WalkTargets/walk target air"};
inline constexpr Slot<NVFullEffect>
    Quillon_Effect_WalkTargets__walk_target_rope_template_NVFullEffect{
        11, "Quillon/Effect/WalkTargets/walk target rope"};
inline constexpr Slot<KXBlurpingBeautyBody>
    Quillon_map_templates__blurping_beauty_template_KXBlurpingBeautyBody{
        12, "Quillon/map templates/blurping beauty"};
inline constexpr Slot<KXManuelTriggerBody>
    Quillon_map_templates__lever_template_KXManuelTriggerBody{13, "Quillon/map templates/lever"};
inline constexpr Slot<engine::Material> Quillon_map_templates__swipe_line_material_mat_Material{
    14, "Quillon/map templates/swipe line material"};
inline constexpr Slot<engine::Material> Quillon_map_templates__throwDirection_mat_Material{
    15, "Quillon/map templates/throwDirection"};
inline constexpr Slot<NVProgressBarAnimation>
    Quillon_map_templates__progress_anim_template_NVProgressBarAnimation{
        16, "Quillon/map templates/progress anim"};
// Asks for the plain transform, so a caller gets no more specific component from this slot.
inline constexpr Slot<engine::Transform> Quillon_map_templates__hollow_template_Transform{
    17, "Quillon/map templates/hollow"};
inline constexpr Slot<KXCharacter2> Quillon_Characters__The_Holdrin_template_KXCharacter2{
    18, "Quillon/Characters/The Holdrin"};
inline constexpr Slot<KXJoypadUI> Quillon_control__joypad_template_KXJoypadUI{
    19, "Quillon/control/joypad"};
inline constexpr Slot<KXJoypadTutorialUI>
    Quillon_map_templates__tutorial_ui_template_KXJoypadTutorialUI{
        20, "Quillon/map templates/tutorial ui"};
inline constexpr Slot<KXLevelSelectMenuUI>
    Quillon_menu_templates__LevelSelectMenu_template_KXLevelSelectMenuUI{
        21, "Quillon/menu templates/LevelSelectMenu"};
inline constexpr Slot<WeaponSelectMenu>
    Quillon_menu_templates__WeaponMenu_template_WeaponSelectMenu{
        22, "Quillon/menu templates/WeaponMenu"};
inline constexpr Slot<KXWeaponData> Quillon_menu_templates__weapon_data_asset_KXWeaponData{
    23, "Quillon/menu templates/weapon data"};
// The path is a lookup key, so its spelling must match the resource letter for letter; the slot's
// name repeats that spelling.
inline constexpr Slot<KXCharacterItemCollectable>
    Quillon_map_templates__collectabe_character_item_template_KXCharacterItemCollectable{
        24, "Quillon/map templates/collectabe character item"};
inline constexpr Slot<TBAnimationController>
    Quillon_map_templates__deer_stone_template_TBAnimationController{
        25, "Quillon/map templates/deer stone"};
inline constexpr Slot<KXMainMenuUI2> Quillon_menu_templates__mainmenu2_template_KXMainMenuUI2{
    26, "Quillon/menu templates/mainmenu2"};
inline constexpr Slot<KXMushroom2> Quillon_Mushrooms__mushroom2_template_KXMushroom2{
    27, "Quillon/Mushrooms/mushroom2"};
inline constexpr Slot<KXItemTakeMenu>
    Quillon_menu_templates__item_alma_menusu_template_KXItemTakeMenu{
        28, "Quillon/menu templates/item alma menusu"};
inline constexpr Slot<KXMapExit> Quillon_map_templates__finish_flag_template_KXMapExit{
    29, "Quillon/map templates/finish_flag"};
inline constexpr Slot<KXLevelDetailStone>
    Quillon_menu_templates__MenuKayaBody_template_KXLevelDetailStone{
        30, "Quillon/menu templates/MenuKayaBody"};
// Loaded as a sheet asset and typed from the nested namespace, which the name leaves out.
inline constexpr Slot<Norvak::SpriteSheet> Quillon_Terrain_sheets__map_asset_SpriteSheet{
    31, "Quillon/Terrain/sheets/map"};
inline constexpr Slot<KXCoinBehaviour>
    Quillon_map_templates__collectable_gold_template_KXCoinBehaviour{
        32, "Quillon/map templates/collectable_gold"};
inline constexpr Slot<KXObjectiveCoinBody>
    Quillon_Characters__objective_coin_template_KXObjectiveCoinBody{
        33, "Quillon/Characters/objective coin"};
inline constexpr Slot<KXDeerSpirit> Quillon_map_templates__deer_spirit_template_KXDeerSpirit{
    34, "Quillon/map templates/deer spirit"};
inline constexpr Slot<SBOrvexSprite> Quillon_map_templates__actionMenuBack_template_SBOrvexSprite{
    35, "Quillon/map templates/actionMenuBack"};
inline constexpr Slot<KXTriggerEnterful>
    Quillon_map_templates__checkpoint_template_KXTriggerEnterful{
        36, "Quillon/map templates/checkpoint"};
inline constexpr Slot<KXGameOverMenuUI>
    Quillon_menu_templates__gameOverUI_template_KXGameOverMenuUI{
        37, "Quillon/menu templates/gameOverUI"};
inline constexpr Slot<engine::Transform> Quillon_Characters__objective_coin_back_template_Transform{
    38, "Quillon/Characters/objective coin back"};
inline constexpr Slot<KXMarketHud> Quillon_menu_templates__market_template_KXMarketHud{
    39, "Quillon/menu templates/market"};
inline constexpr Slot<KXGameHud2> Quillon_menu_templates__gameHud_1_template_KXGameHud2{
    40, "Quillon/menu templates/gameHud 1"};
inline constexpr Slot<KXStaticJoypadUI> Quillon_control__joypad_static_template_KXStaticJoypadUI{
    41, "Quillon/control/joypad static"};
// Has the same type as the next slot but its own number, so both resources can be held at the same
// time.
inline constexpr Slot<KXHealBody> Quillon_map_templates__can_template_KXHealBody{
    42, "Quillon/map templates/can"};
inline constexpr Slot<KXHealBody> Quillon_Characters__shield_template_KXHealBody{
    43, "Quillon/Characters/shield"};
// A second KXMapExit beside number 29; code choosing between the two can hold either in one
// Slot<KXMapExit> variable.
inline constexpr Slot<KXMapExit> Quillon_map_templates__finish_flag_dream_template_KXMapExit{
    44, "Quillon/map templates/finish_flag_dream"};
inline constexpr Slot<KXMenuSelectionCursor>
    Quillon_menu_templates__menu_cursor_template_KXMenuSelectionCursor{
        45, "Quillon/menu templates/menu cursor"};
inline constexpr Slot<KXSettings> Quillon_menu_templates__settings_menu_template_KXSettings{
    46, "Quillon/menu templates/settings menu"};
// The path starts at Shared instead of Quillon, and the name's first part follows it.
inline constexpr Slot<KXAkPackageManager> Shared__soundPackageManager_asset_KXAkPackageManager{
    47, "Shared/soundPackageManager"};
// Takes the last place, slotCount - 1.
inline constexpr Slot<SubtitleDisplayer> Shared__SubtitleDisplayer_template_SubtitleDisplayer{
    48, "Shared/SubtitleDisplayer"};

}  // namespace quillon::ResourceCash::Cash
