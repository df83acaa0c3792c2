/*
 * Groups a level's objectives by the trigger that feeds them, adds reported amounts to their
 * runtime progress, and passes the results to the progress record at the end of a run.
 * levelStarted builds the groups in `fastReach_`, the queries and updates look them up, and
 * levelCompleted clears them. The groups hold indices into `objectives`, so that list must not be
 * reordered or shortened during a run.
 */
#include "level_objects/objectives/objective_list.hpp"

#include <algorithm>

#include "level_objects/objectives/progress_data.hpp"

namespace quillon {

float NVLOObjective::leftValue() const {
    return std::max(0.0f, value - currentProgress());
}

void NVLOObjective::describe(engine::TypeBuilder<NVLOObjective>& type) {
    type.field("value", &NVLOObjective::value).field("typeID", &NVLOObjective::typeID);
}

void NVLOObjectiveList::levelStarted(const NVLOProgressData& record) {
    fastReach_.clear();
    for (int index = 0; index < std::ssize(objectives); ++index) {
        const int triggerId = record.kind(objectives[index].typeID).triggerId;
        const auto known = std::ranges::find(fastReach_, triggerId, &Listeners::triggerId);
        (known == fastReach_.end() ? fastReach_.emplace_back(Listeners{triggerId}) : *known)
            .indices.push_back(index);
        // The index kept here later picks the objective's slot in the saved level, and the zero
        // drops progress left from an earlier run.
        objectives[index].runtimeProgress = {index, 0};
    }
}

std::vector<int> NVLOObjectiveList::listenersOf(int triggerId) const {
    const auto found = std::ranges::find(fastReach_, triggerId, &Listeners::triggerId);
    return found == fastReach_.end() ? std::vector<int>() : found->indices;
}

bool NVLOObjectiveList::hasObjectiveOfType(int triggerId) const {
    return !listenersOf(triggerId).empty();
}

int NVLOObjectiveList::getIndexForId(int triggerId) const {
    // Indices are added in ascending order, so the front one is the earliest objective in the list
    // with this trigger.
    return hasObjectiveOfType(triggerId) ? listenersOf(triggerId).front() : -1;
}

void NVLOObjectiveList::resetObjectiveProgresses() {
    if (fastReach_.empty()) {
        return;
    }
    for (NVLOObjective& objective : objectives) {
        objective.runtimeProgress.value = 0;
    }
}

void NVLOObjectiveList::increaseObjectiveProgressBy(int triggerId, float amount,
                                                    const NVLOProgressData& record) {
    for (const int index : listenersOf(triggerId)) {
        NVLOObjective& objective = objectives[index];
        const auto& kind = record.kind(objective.typeID);
        if (kind.comparison != NVLODescriptionData::Comparison::EqualTo) {
            objective.runtimeProgress.value += amount;
        } else if (!kind.Compare(objective.currentProgress(), objective.value)) {
            // Exact counts fill up one after another.
            objective.runtimeProgress.value += amount;
            // Stopping here gives the report to one objective only: with two exact counts of 1 on
            // a trigger, the first report of 1 fills the first, and the next one passes it as met
            // and fills the second.
            return;
        }
    }
}

std::vector<ObjectiveChange> NVLOObjectiveList::levelCompleted(NVLOProgressData& record,
                                                               const std::string& levelId) {
    std::vector<ObjectiveChange> changes;
    record.beginEdit();
    // Objectives with triggers 4, 0, 4 are saved and returned in the order of indices 0, 2, 1.
    for (const Listeners& listeners : fastReach_) {
        for (const int index : listeners.indices) {
            changes.push_back(record.updateCompletitionProgress(levelId, objectives[index]));
        }
    }
    record.endEdit();
    fastReach_.clear();
    return changes;
}

void NVLOObjectiveList::readFrom(const engine::Node& node, engine::Reader& reader) {
    reader.read(node, objectives);
}

}  // namespace quillon
