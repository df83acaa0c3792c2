/*
 * Ties the authored slots of the map to their built stones and decides which of them a gamepad can
 * reach. `initNode` must run before a slot is clicked or selected; after that `MapWorld` switches
 * its slots on and off together.
 */
#include "hud/level_select/map_slots.hpp"

#include "game/resources/resources.hpp"
#include "hud/level_select/level_stone.hpp"
#include "menus/navigation/custom_selectable.hpp"

namespace quillon {

void MapLevel::initNode(MapWorld& home, KXLevelBaseStoneUI& stone, engine::Transform& parent) {
    world = home;
    node = stone;
    stone.setPriority(KXResources::buttonP_LevelSelectStone);
    stone.transform().setParent(&parent);
    // `pos` is local to the world, so it is set once the parent is in place.
    stone.transform().setLocalPosition(pos);

    selectable_ = stone.addComponent<KXCustomSelectable>();
    selectable_->target = this;
    // Stays off until the slot's world is activated.
    selectable_->setEnabled(false);
}

engine::ui::Selectable* MapLevel::selectable() const {
    return selectable_.get();
}

void MapLevel::setWorldActivated(bool activated) {
    // Without a stone there is no selectable either, as `initNode` sets both.
    if (node) {
        // The lock is read at this moment: a stone unlocked later needs another call.
        selectable_->setEnabled(activated && node->Unlocked());
    }
}

void MapLevel::fireOnClick() {
    // The stone's own click comes first, then what is special to a press by button.
    node->doClick();
    onClickFromButton();
}

KXMenuControlWithoutCursor::Type MapLevel::type() const {
    return KXMenuControlWithoutCursor::Type::Button;
}

KXMenuControlWithoutCursor::Direction MapLevel::direction() const {
    return KXMenuControlWithoutCursor::Direction::leftRight;
}

void MapLevel::describe(engine::TypeBuilder<MapLevel>& type) {
    type.field("pos", &MapLevel::pos).field("characterOffset", &MapLevel::characterOffset);
}

engine::Transform& MapWorld::parent(engine::Transform& fallback) const {
    return worldUI ? worldUI->transform() : fallback;
}

Vec3 MapWorld::getWorldPos(engine::Transform& fallback) const {
    // For unrotated, unscaled land at (10, 0, 0), an offset of (2, 1, 0) gives (12, 1, 0).
    return parent(fallback).transformPoint(centerOffset);
}

void MapWorld::setSelectablesActivated(bool activated) {
    for (MapLevel& level : levels) {
        level.setWorldActivated(activated);
    }
}

void MapWorld::describe(engine::TypeBuilder<MapWorld>& type) {
    type.field("centerOffset", &MapWorld::centerOffset)
        .field("worldUI", &MapWorld::worldUI)
        .field("levels", &MapWorld::levels);
}

}  // namespace quillon
