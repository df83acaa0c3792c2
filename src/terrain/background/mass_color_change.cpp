/*
 * Switches the level's background between its colour sets, where the input port's number is the
 * set's index. Both init and handleInput reach the items through itemsOf, which throws when the
 * map has no runtime item list. init must run first, since it stores the map that later inputs
 * use.
 */
#include "terrain/background/mass_color_change.hpp"

#include "game/level/map.hpp"
#include "terrain/background/runtime_item_list.hpp"

namespace quillon {
namespace {

RuntimeItemList& itemsOf(const KXMap& map, const KXMassColorChange& node) {
    if (!map.runtimeBackgroundItemList) {
        const std::string fault = fmt::format(
            "for {} ({:.1f}, {:.1f}) is to be used, map has to have multiple color sets",
            node.typeInfo().name(), node.pos.x, node.pos.y);
        engine::log::error("{}: {}", node.logName(), fault);
        throw std::runtime_error(fault);
    }
    return *map.runtimeBackgroundItemList;
}

}  // namespace

void KXMassColorChange::init(KXMap& map) {
    map_ = map;
    // Fetched even when no initial set is wanted, so a level without the list fails at init and
    // not at the first input.
    RuntimeItemList& items = itemsOf(map, *this);
    if (initialSet >= 0) {
        // An index beyond the last colour set throws.
        items.setColorsImmediate(initialSet, map.background.colorSets.at(initialSet));
    }
}

Value KXMassColorChange::handleInput(int port, const Value& /*payload*/) {
    RuntimeItemList& items = itemsOf(*map_, *this);
    // The port is used unchanged as the index, so a port without a set throws before any colour
    // changes.
    const SBData::BackgroundColors& set = map_->background.colorSets.at(port);
    // An area that the hero is put back in after a lost life shows its sky from the first frame.
    if (map_->isPuttingBack()) {
        items.setColorsImmediate(port, set);
    } else {
        items.changeColorsTo(port, set, transitionDuration);
    }
    return {};
}

void KXMassColorChange::describe(engine::TypeBuilder<KXMassColorChange>& type) {
    type.base<KXModifierPos>()
        .field("transitionDuration", &KXMassColorChange::transitionDuration)
        .field("initialSet", &KXMassColorChange::initialSet);
}
ENGINE_REGISTER(KXMassColorChange);

}  // namespace quillon
