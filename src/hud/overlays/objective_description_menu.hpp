#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXMap;
class NVLOObjectiveList;
class NVLOProgressData;

/// Lists the level's objectives, and fades once the hero has walked off. Row i shows objective
/// i + 1; a row without one is hidden.
class KXObjectiveDescriptionMenu : public engine::Component {
public:
    struct objectiveRow {
        Ref<engine::ui::Image> logo;
        Ref<engine::ui::Text> text;

        static void describe(engine::TypeBuilder<objectiveRow>& type);
    };

    float maxCharacterWalkDistance = 7.5f;
    Ref<engine::ui::Group> canvasGroup;
    std::vector<objectiveRow> rows;

    void setVisibleForMap(NVLOProgressData& progress);
    void initializeRow(int row, const NVLOObjectiveList& objectives, NVLOProgressData& progress);
    float alpha() const;
    void setAlpha(float alpha);
    static Ref<KXMap> map();
    static Vec3 chrPos();

    static void describe(engine::TypeBuilder<KXObjectiveDescriptionMenu>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    NVActionManager actionManager_;
    std::optional<Vec3> chrStartPos_;
};

/// A compact list whose logos tell how each objective stands.
class KXShortObjectiveDescriptionMenu : public engine::Component {
public:
    enum class objectiveState { NotCompleted, Completed, Failed };

    std::vector<KXObjectiveDescriptionMenu::objectiveRow> rows;
    Ref<KXMap> map;

    /// The map and the progress are needed only to show it.
    void setVisible(bool visible, Ref<KXMap> shownMap = {}, NVLOProgressData* progress = nullptr);
    objectiveState initializeRow(int row, const NVLOObjectiveList& objectives,
                                 NVLOProgressData& progress);

    static void describe(engine::TypeBuilder<KXShortObjectiveDescriptionMenu>& type);

private:
    void whenDisabled() override { map.reset(); }
};

}  // namespace quillon
