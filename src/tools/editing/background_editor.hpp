#pragma once

#include <set>

#include "terrain/background/background_data.hpp"

namespace quillon {

/// Holds the background that is being edited, and what is selected in it. In the running game it
/// removes itself.
class SBBackgroundEditorBehaviour : public engine::Component {
public:
    using Background = SBData::LevelBackground;
    using DataChanged = Callback<void(Background&)>;
    using GroupCallback = Callback<void(SBData::ItemGroup&)>;
    using Colorfuls = Callback<std::vector<Ref<IColorful>>()>;

    struct itemPath {
        int groupIndex = 0;
        int itemIndex = 0;
    };

    Ref<engine::Transform> backgrounRoot;
    Ref<engine::Component> backgroundOwner;
    Vec3 startPosition;
    GroupCallback onGroupSceneGUI;
    Callback<void(itemPath)> onItemSceneGUI;
    std::set<int> selectedGroups;
    std::set<int> selectedItems;
    Background background;  ///< The editor's own copy: `notifyDataChanged` hands it back.
    DataChanged dataChanged;
    GroupCallback groupWindowExtra;
    bool PositionLocked = false;
    Rect area;  ///< What the camera sees at depth 0.
    Vec2 areaGrowRates;
    bool dontDeleteOnStart = false;
    Colorfuls getColorfuls;

    static Ref<SBBackgroundEditorBehaviour> Shared();
    /// Sets the shared one up, making it if need be, at the place of `where` if that is given.
    static Ref<SBBackgroundEditorBehaviour> construct(engine::Transform* where,
                                                      const Background& background,
                                                      DataChanged dataChanged,
                                                      engine::Component* owner);
    /// The same for a level, whose background stays where it is. The field of view is in degrees.
    static Ref<SBBackgroundEditorBehaviour> construct(engine::Transform& where,
                                                      const Background& background,
                                                      DataChanged dataChanged, Rect area,
                                                      float fieldOfView, engine::Component* owner,
                                                      GroupCallback groupWindowExtra,
                                                      Colorfuls getColorfuls);

    static Ref<engine::Transform> generateBackground(const Background& background, Rect area);
    void reGenerate();
    /// Sorts the renderers of the background, its owner and the previews by their depth.
    void orderSprites() const;
    void notifyDataChanged() { dataChanged(background); }

    /// -1 for none.
    int selectedGroup() const;
    void setSelectedGroup(int index);
    int selectedItem() const;
    void setSelectedItem(int index);

    static void describe(engine::TypeBuilder<SBBackgroundEditorBehaviour>& type);

private:
    void whenStarted() override;

    std::vector<int> storedGroups() const { return {selectedGroups.begin(), selectedGroups.end()}; }
    void restoreGroups(const std::vector<int>& indices) {
        selectedGroups = {indices.begin(), indices.end()};
    }
    std::vector<int> storedItems() const { return {selectedItems.begin(), selectedItems.end()}; }
    void restoreItems(const std::vector<int>& indices) {
        selectedItems = {indices.begin(), indices.end()};
    }
};

/// Leads an editor from a generated item back to its data.
class SBBackgroundItemEditorBehaviour : public engine::Component {
public:
    SBData::Movable movable;
    Callback<> onChange;
    int index = 0;
    int index2 = 0;
    Color color;

    static void describe(engine::TypeBuilder<SBBackgroundItemEditorBehaviour>& type);
};

}  // namespace quillon
