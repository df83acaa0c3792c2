/*
 * Recolours the items of a built background, at once or as a timed blend. initialize sizes the
 * backup lists from items and background, so both must be filled before it and keep their shape
 * afterwards. A blend saves the present colours, and updateProgress then mixes them with the
 * target set as the action advances. Both ways take the items' target colours from colorIn and
 * announce the change to listeners.
 */
#include "terrain/background/runtime_item_list.hpp"

#include "terrain/background/combined_mesh.hpp"

namespace quillon {

void RuntimeItemList::initialize(int colorSetId) {
    currentSetId_ = colorSetId;
    progress_ = 1.0f;
    backupColors_.clear();
    for (const auto& group : items) {
        backupColors_.emplace_back(group.size());
    }
    backupsForCustomObjects_.resize(background.customObjects.objects.size());
    fireBgCange(colorSetId, 0.0f);
}

void RuntimeItemList::changeColorsTo(int colorSetId, const SBData::BackgroundColors& set,
                                     float seconds) {
    previousSetId_ = std::exchange(currentSetId_, colorSetId);
    targetSet_ = set;
    progress_ = 1.0f;
    // The old blend has to stop before the new one starts, or both would go on writing colours to
    // the same items.
    if (lastAction_) {
        lastAction_->stop();
    }
    updateBackups();
    lastAction_ =
        combiner->actionManager.doTimedAction(seconds, bind(&RuntimeItemList::updateProgress));
    // Listeners hear of the change as the blend begins, with its length in seconds.
    fireBgCange(colorSetId, seconds);
}

void RuntimeItemList::setColorsImmediate(int colorSetId, const SBData::BackgroundColors& set) {
    currentSetId_ = colorSetId;
    forEachItem([&](SBItemInterface& item, std::size_t group, std::size_t index) {
        item.setColor(colorIn(set, group, index));
    });
    background.customObjects.setColors(set);
    fireBgCange(colorSetId, 0.0f);
}

void RuntimeItemList::fireBgCange(int colorSetId, float seconds) const {
    onBackgroundChange(colorSetId, seconds);
}

void RuntimeItemList::updateBackups() {
    forEachItem([this](SBItemInterface& item, std::size_t group, std::size_t index) {
        backupColors_[group][index] = item.getColor();
    });
    const auto& objects = background.customObjects.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) {
            backupsForCustomObjects_.at(i) = objects[i]->getColor();
        }
    }
}

void RuntimeItemList::updateProgress(float progress) {
    progress_ = progress;
    forEachItem([&](SBItemInterface& item, std::size_t group, std::size_t index) {
        // Mixes from the saved colour and not the current one, so steps do not add up: from 0.2 to
        // 1.0, a progress of 0.25 gives 0.4.
        item.setColor(engine::lerpUnclamped(backupColors_[group][index],
                                            colorIn(targetSet_, group, index), progress));
    });
    const auto& objects = background.customObjects.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) {
            objects[i]->setColor(engine::lerpUnclamped(backupsForCustomObjects_.at(i),
                                                       targetSet_.customObjectColor(i), progress));
        }
    }
}

void RuntimeItemList::forEachItem(
    engine::FunctionRef<void(SBItemInterface&, std::size_t, std::size_t)> work) {
    for (std::size_t group = 0; group < items.size(); ++group) {
        for (std::size_t index = 0; index < items[group].size(); ++index) {
            if (SBItemInterface* item = items[group][index]) {
                work(*item, group, index);
            }
        }
    }
}

// A set may be shorter than the background. If it lists one group with two item colours, item 3 of
// group 0 keeps its placed colour under the set's group colour, and group 1 keeps both its placed
// colours.
Color RuntimeItemList::colorIn(const SBData::BackgroundColors& set, std::size_t group,
                               std::size_t index) const {
    const SBData::ItemGroup& placed = background.groups.at(group);
    if (group >= set.groups.size()) {
        return placed.items.at(index).color * placed.color;
    }
    const SBData::GroupColors& colors = set.groups[group];
    const bool listed = index < colors.itemColors.size();
    return (listed ? colors.itemColors[index] : placed.items.at(index).color) * colors.color;
}

}  // namespace quillon
