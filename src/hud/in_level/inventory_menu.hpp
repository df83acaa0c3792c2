#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {

class KXWeaponData;

/// The button of one weapon or shield in the inventory.
class WeaponMenuItem : public engine::Component {
public:
    Ref<engine::Animator> animator;  ///< With the states "equipped" and "unequipped".
    Ref<engine::ui::Button> button;
    Ref<engine::ui::Image> image;

    bool locked() const;
    void setLocked(bool isLocked);
    bool equipped() const { return equipped_; }
    /// Has no effect while the button is hidden.
    void setEquipped(bool isEquipped);

    static void describe(engine::TypeBuilder<WeaponMenuItem>& type);

private:
    /// Hiding the menu has sent the animator back to its start.
    void whenEnabled() override { showMark(); }

    void showMark() const;

    bool equipped_ = false;
};

/// The inventory, where the player chooses a weapon and a shield to carry.
class WeaponSelectMenu : public engine::Component {
public:
    /// The buttons of one kind of item.
    struct List {
        Ref<WeaponMenuItem> buttonResource;
        Ref<engine::ui::Box> buttonsParent;
        std::vector<Ref<WeaponMenuItem>> buttons;
        int equipped = 0;
        ItemType type{};

        /// Makes the buttons, the first time.
        void init(const KXWeaponData& data, ItemType kind, const Callback<void(int)>& onClick);
        void refresh(const CharacterProgress& progress);
        void setEquipped(int index);

        static void describe(engine::TypeBuilder<List>& type);
    };

    Ref<engine::Animator> animator;  ///< With the triggers "open" and "close".
    int shieldEventOffset = 5;       ///< Added to the id in `shieldEquipped`.
    List weaponList;
    List shieldList;
    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ui::Group> descriptionGroup;
    std::vector<Ref<engine::ui::Text>> title;
    std::vector<Ref<engine::ui::Text>> description;
    AuthoredEvent<int> weaponEquipped;
    AuthoredEvent<int> shieldEquipped;
    Callback<> onClose;  ///< Once the closing clip has ended.
    engine::audio::Id akOpenEvent;
    engine::audio::Id akCloseEvent;

    static Ref<KXWeaponData> weaponData();

    bool goActive() const { return object().activeSelf(); }
    void setVisible(bool visible);
    /// The player owns more than one of either kind.
    bool shouldShowButton() const;
    void equipWeapon(int id);
    void equipShield(int id);
    void onAnimationEnd();

    static void describe(engine::TypeBuilder<WeaponSelectMenu>& type);

private:
    void whenCreated() override { object().setActive(false); }
    void whenStarted() override;
    void whenEnabled() override { isDirty_ = true; }
    void eachFrame() override;

    void buildLists();
    void equip(ItemType type, int id);
    void updateDescriptionPanel(ItemType type, int id);
    engine::Routine fadeDescriptionIn();

    bool fireCloseEvent_ = false;
    bool isDirty_ = false;
    bool hasLists_ = false;
};

}  // namespace quillon
