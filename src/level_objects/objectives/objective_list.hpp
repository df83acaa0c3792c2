#pragma once

#include <string>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

class NVLOProgressData;
struct ObjectiveChange;

/// The quantities that the level root reports when a level is completed.
namespace objective_triggers {
inline constexpr int finish = 0;
inline constexpr int secrets = 1;
inline constexpr int hardCoins = 2;  ///< A bit for each slot.
inline constexpr int sublevels = 3;
inline constexpr int time = 4;
inline constexpr int deaths = 5;
}  // namespace objective_triggers

/// One thing to achieve in a level: a kind from NVLODescriptionData, and the value required.
struct NVLOObjective {
    struct RuntimeProgress {
        int localIndex = 0;  ///< Its place in the level's list.
        float value = 0;
    };
    using Change = ObjectiveChange;

    float value = 0;
    int typeID = 0;
    RuntimeProgress runtimeProgress;

    float floatValue() const { return value; }
    void setFloatValue(float required) { value = required; }
    int intValue() const { return engine::truncateToInt(value + 0.1f); }
    void setIntValue(int required) { value = static_cast<float>(required); }
    int descriptionId() const { return typeID; }
    void setDescriptionId(int id) { typeID = id; }
    float currentProgress() const { return runtimeProgress.value; }
    float leftValue() const;

    static void describe(engine::TypeBuilder<NVLOObjective>& type);
};

/// How one objective came out at the end of a level.
struct ObjectiveChange {
    bool oldAchieved = false;
    bool newAchieved = false;  ///< This run meets it, whether or not an earlier one did.
    float oldBest = 0;
    float newValue = 0;
    float objectiveLimit = 0;
    bool bestChanged = false;
    int objectiveType = 0;
    NVLOObjective objective;

    ObjectiveChange() = default;
    ObjectiveChange(bool oldAchieved, bool newAchieved, const NVLOObjective& objective)
        : oldAchieved(oldAchieved), newAchieved(newAchieved), objective(objective) {}
};

/// A level's objectives, and their progress during a run. Authored as a list of {typeID, value}.
class NVLOObjectiveList {
public:
    std::vector<NVLOObjective> objectives;  ///< The saved entries are in the same order.

    void levelStarted(const NVLOProgressData& record);

    // These know of objectives only between `levelStarted` and `levelCompleted`.
    bool hasObjectiveOfType(int triggerId) const;
    /// -1 when there is none.
    int getIndexForId(int triggerId) const;
    void resetObjectiveProgresses();
    void increaseObjectiveProgressBy(int triggerId, float amount, const NVLOProgressData& record);

    /// Saves the progress and ends the run. The changes come grouped by trigger.
    std::vector<NVLOObjective::Change> levelCompleted(NVLOProgressData& record,
                                                      const std::string& levelId);

    void readFrom(const engine::Node& node, engine::Reader& reader);

private:
    struct Listeners {
        int triggerId;
        std::vector<int> indices;
    };

    std::vector<int> listenersOf(int triggerId) const;

    std::vector<Listeners> fastReach_;  ///< In order of first appearance.
};

}  // namespace quillon
