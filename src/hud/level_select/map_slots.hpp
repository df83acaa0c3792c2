#pragma once

#include "menus/navigation/menu_control.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class Button4;
class KXCustomSelectable;
class KXLevelBaseStoneUI;
struct MapWorld;

/// The authored place of one stone on the map, and the stone once it is built. A gamepad works
/// the stone through it.
struct MapLevel : engine::Object, KXMenuControlWithoutCursor::IControl {
    Vec3 pos;  ///< Local to the world.
    Vec3 characterOffset{0.4f, 0.0f, 0.0f};

    Ref<KXLevelBaseStoneUI> node;  ///< None in a slot beyond the catalogue.
    LevelPath path;
    Ref<MapWorld> world;
    int indexInMap = 0;
    bool isBoss = false;
    Callback<> onClickFromButton;

    void initNode(MapWorld& home, KXLevelBaseStoneUI& stone, engine::Transform& parent);
    /// What the gamepad selects on the stone.
    engine::ui::Selectable* selectable() const;
    /// Only an unlocked stone can be reached by gamepad.
    void setWorldActivated(bool activated);

    void fireOnClick() override;
    KXMenuControlWithoutCursor::Type type() const override;
    KXMenuControlWithoutCursor::Direction direction() const override;

    static void describe(engine::TypeBuilder<MapLevel>& type);

private:
    Ref<KXCustomSelectable> selectable_;
};

/// One world's piece of land on the map.
struct MapWorld : engine::Object {
    Vec3 centerOffset;     ///< Where the camera stands for it, local to the world.
    Ref<Button4> worldUI;  ///< The land as a touch target, if it is one.
    std::vector<MapLevel> levels;

    int levelLength = 0;  ///< How many stones were built.
    int index = 0;

    /// The land's transform, or else `fallback`.
    engine::Transform& parent(engine::Transform& fallback) const;
    Vec3 getWorldPos(engine::Transform& fallback) const;
    void setSelectablesActivated(bool activated);

    static void describe(engine::TypeBuilder<MapWorld>& type);
};

}  // namespace quillon
