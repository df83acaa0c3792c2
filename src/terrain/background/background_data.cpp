/*
 * Reads, copies, compares and describes the records that make up a background: item groups, saved
 * groups, generator entries and colour sets. Both readFrom() methods leave the described fields to
 * the reader and expand the shorthand keys themselves, so that afterwards only plain items and
 * groups with final positions remain. Saved groups are looked up by name, whereas custom objects
 * are matched to colours by index.
 */
#include "terrain/background/background_data.hpp"

#include <algorithm>

namespace quillon {

SBData::ItemGroup SBData::ItemGroup::clone() const {
    ItemGroup copy = *this;
    copy.name.clear();
    return copy;
}

// Everything but the items keeps its default, so the group has a neutral tint and no name.
SBData::ItemGroup SBData::ItemGroup::dummyConstructor(std::vector<Item> items) {
    ItemGroup group;
    group.items = std::move(items);
    return group;
}

// Without `repeat` the items stay as read. With it, `step` is looked up as well, and a repeat of 0
// leaves the group empty.
void SBData::ItemGroup::readFrom(const engine::Node& node, engine::Reader& reader) {
    reader.readFields(node, engine::typeOf<ItemGroup>(), this, {"repeat", "step"});
    const engine::Node* repeat = node.find("repeat");
    if (!repeat) {
        return;
    }
    const auto step = reader.read<Vec3>(node.at("step"));
    // The items are moved out first, so that the loop can refill the list without reading its own
    // output.
    const std::vector<Item> pattern = std::exchange(items, {});
    for (int copy = 0; copy < reader.read<std::uint8_t>(*repeat); ++copy) {
        for (Item item : pattern) {
            // Copy 0 stays in place. With `repeat: 3` and a step of 2 in x, an item at x 1 ends up
            // at 1, 3 and 5. The result holds the whole pattern once per copy, in order.
            item.pos += step * static_cast<float>(copy);
            items.push_back(item);
        }
    }
}

std::string SBData::ItemGeneratorResource::toString() const {
    return obj ? obj->getItemName(itemIndex) : "null";
}

// The item's name and scale do not count. hashCode() uses the index alone, so equal entries have
// equal hashes.
bool SBData::ItemGeneratorResource::operator==(const ItemGeneratorResource& other) const {
    return obj == other.obj && itemIndex == other.itemIndex;
}

// If a name occurs twice, the first group is found.
int SBData::Background::indexOf(std::string_view groupName) const {
    const auto found = std::ranges::find(savedGroups, groupName, &GroupInfo::name);
    return found == savedGroups.end() ? -1 : static_cast<int>(found - savedGroups.begin());
}

// Answers whether the copy was stored. A name already in use is left alone unless `override` is
// set. The name is kept in the GroupInfo, as clone() blanks the group's own.
bool SBData::Background::addCopyOfGroup(const ItemGroup& group, const std::string& groupName,
                                        bool override) {
    const int index = indexOf(groupName);
    if (index < 0) {
        savedGroups.push_back({group.clone(), groupName});
    } else if (override) {
        savedGroups[index].group = group.clone();
    }
    return index < 0 || override;
}

Color SBData::BackgroundColors::customObjectColor(std::size_t index) const {
    // The empty case has to be caught first, because size() - 1 would wrap around. With two
    // colours, index 5 gets the one at index 1.
    return customObjectColors.empty()
               ? Color::neutral()
               : customObjectColors[std::min(index, customObjectColors.size() - 1)];
}

void SBData::CustomColorfulObjects::setColors(const BackgroundColors& set) const {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // An empty slot is passed over but still uses up its index, so the objects after it keep
        // their colours.
        if (objects[i]) {
            objects[i]->setColor(set.customObjectColor(i));
        }
    }
}

// Both copies refer to the same asset. The colour sets and custom objects come out empty, and the
// selected set is -1 again.
SBData::LevelBackground SBData::LevelBackground::clone() const {
    LevelBackground copy;
    copy.background = background;
    for (const ItemGroup& group : groups) {
        copy.groups.push_back(group.clone());
    }
    return copy;
}

void SBData::LevelBackground::readFrom(const engine::Node& node, engine::Reader& reader) {
    // The layout is copied in before the fields are read, so that the node's own fields are laid
    // over it. The shared layout asset itself is not changed, neither here nor by the shift.
    if (const engine::Node* layout = node.find("layout")) {
        *this = *reader.read<Ref<BackgroundLayout>>(*layout);
    }
    reader.readFields(node, engine::typeOf<LevelBackground>(), this, {"layout", "shift"});
    // Comes last, so it moves the layout's groups as well as those given in the node. A shift of 5
    // in x takes a group from x 2 to x 7.
    if (const engine::Node* shift = node.find("shift")) {
        for (ItemGroup& group : groups) {
            group.pos += reader.read<Vec3>(*shift);
        }
    }
}

void SBData::print12(std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    engine::log::info("{}", text);
}

// readFrom() fills exactly these fields through the reader; `repeat` and `step` are not among them
// because they leave no member behind.
void SBData::ItemGroup::describe(engine::TypeBuilder<ItemGroup>& type) {
    type.base<Movable>()
        .field("items", &ItemGroup::items)
        .field("color", &ItemGroup::color)
        .field("name", &ItemGroup::name);
}

void SBData::GroupInfo::describe(engine::TypeBuilder<GroupInfo>& type) {
    type.field("group", &GroupInfo::group).field("name", &GroupInfo::name);
}

void SBData::ItemGeneratorResource::describe(engine::TypeBuilder<ItemGeneratorResource>& type) {
    type.field("obj", &ItemGeneratorResource::obj)
        .field("itemIndex", &ItemGeneratorResource::itemIndex)
        .field("itemName", &ItemGeneratorResource::itemName)
        .field("scaleMultiplayer", &ItemGeneratorResource::scaleMultiplayer);
}

void SBData::Background::describe(engine::TypeBuilder<Background>& type) {
    type.field("savedGroups", &Background::savedGroups)
        .field("resourceList", &Background::resourceList)
        .field("resourceGeneratorList", &Background::resourceGeneratorList)
        .field("name", &Background::name);
}

void SBData::GroupColors::describe(engine::TypeBuilder<GroupColors>& type) {
    type.field("color", &GroupColors::color).field("itemColors", &GroupColors::itemColors);
}

void SBData::BackgroundColors::describe(engine::TypeBuilder<BackgroundColors>& type) {
    type.field("name", &BackgroundColors::name)
        .field("groups", &BackgroundColors::groups)
        .field("customObjectColors", &BackgroundColors::customObjectColors);
}

void SBData::CustomColorfulObjects::describe(engine::TypeBuilder<CustomColorfulObjects>& type) {
    type.field("objects", &CustomColorfulObjects::objects);
}

void SBData::LevelBackground::describe(engine::TypeBuilder<LevelBackground>& type) {
    type.field("groups", &LevelBackground::groups)
        .field("background", &LevelBackground::background)
        .field("colorSets", &LevelBackground::colorSets)
        .field("customObjects", &LevelBackground::customObjects)
        .field("selectedColorSet", &LevelBackground::selectedColorSet);
}

void SBData::describe(engine::TypeBuilder<SBData>& type) {
    type.field("background", &SBData::background);
}
ENGINE_REGISTER(SBData);

// Adds no fields of its own, so a layout is authored with the fields of a level's background.
void BackgroundLayout::describe(engine::TypeBuilder<BackgroundLayout>& type) {
    type.base<SBData::LevelBackground>();
}
ENGINE_REGISTER(BackgroundLayout);

}  // namespace quillon
