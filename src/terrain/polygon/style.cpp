/*
 * Binds the pictures of a terrain style, known by name, to the frames of a sprite sheet. `refresh`
 * builds new lists of names from the project data, `updateSheets` looks each name up in a sheet,
 * and `picture` can be read after that. A loaded style takes the same last step: reading a picture
 * restores its name alone, so `whenLoaded` binds the names again from the style's own sheet.
 */
#include "terrain/polygon/style.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/material.hpp"
#include "foundation/collections/common_collections.hpp"

namespace quillon::tilemapv2generator {

void TilemapData::FrameInfo::updateFrame(const Norvak::SpriteSheet& sheet) {
    frame = sheet.getFrame(frameName);
}

const Frame& TilemapData::FrameInfo::picture() const {
    // Empty as long as no sheet has been bound, as well as when the bound one had no such picture.
    if (!frame) {
        throw std::runtime_error(fmt::format("the style's sheet has no picture \"{}\"", frameName));
    }
    return *frame;
}

void TilemapData::FrameInfo::readFrom(const engine::Node& node, engine::Reader& /*reader*/) {
    frameName = node.text();
}

const TilemapData::FrameInfo& TilemapData::FrameArray::RandomFrame() const {
    // `refresh` leaves an empty list for each kind of which the project counts no images, so a
    // style can load well and still fail here.
    if (frames.empty()) {
        throw std::runtime_error(
            "the terrain style lacks a kind of picture that the outline needs");
    }
    return CommonCollections::Random(frames);
}

void TilemapData::refresh(const ProjectData& project) {
    setAssetName(project.name);
    // Drops the frames bound earlier along with the old lists, even if the names come out the
    // same.
    sides.assign(project.sides.size(), {});
    for (std::size_t side = 0; side < sides.size(); ++side) {
        // `SideInfo::list` uses the kind as an index, so this order has to match the enum and a
        // kind without images still needs its list. Counts of 0, 2 and 0 give three lists, with
        // two names in the second.
        for (const SideImages kind : {SideImages::start, SideImages::middle, SideImages::end}) {
            FrameArray& list = sides[side].frameLists.emplace_back();
            for (int index = 0; index < project.sides[side].getImageCount(kind); ++index) {
                list.frames.emplace_back(project.pictureName(static_cast<Side>(side), kind, index));
            }
        }
    }
}

void TilemapData::updateSheets(Ref<Norvak::SpriteSheet> newSheet) {
    sheet = newSheet;
    for (SideInfo& side : sides) {
        for (FrameArray& list : side.frameLists) {
            for (FrameInfo& info : list.frames) {
                info.updateFrame(*sheet);
            }
        }
    }
}

void TilemapData::whenLoaded() {
    // `updateSheets` dereferences the sheet, and a style may have been saved without one.
    if (sheet) {
        updateSheets(sheet);
    }
}

void TilemapData::FrameArray::describe(engine::TypeBuilder<FrameArray>& type) {
    type.field("frames", &FrameArray::frames);
}

void TilemapData::SideInfo::describe(engine::TypeBuilder<SideInfo>& type) {
    type.field("frameLists", &SideInfo::frameLists);
}

void TilemapData::describe(engine::TypeBuilder<TilemapData>& type) {
    type.field("yMoveRate", &TilemapData::yMoveRate)
        .field("minEdgeOffsets", &TilemapData::minEdgeOffsets)
        .field("maxEdgeOffsets", &TilemapData::maxEdgeOffsets)
        .field("topIsConectedSides", &TilemapData::topIsConectedSides)
        .field("dontUseMidOnDefault", &TilemapData::dontUseMidOnDefault)
        .field("align", &TilemapData::align)
        .field("colliderWidth", &TilemapData::colliderWidth)
        .field("cutFramesFromMiddle", &TilemapData::cutFramesFromMiddle)
        .field("sides", &TilemapData::sides)
        .field("sheet", &TilemapData::sheet)
        .field("middleMaterial", &TilemapData::middleMaterial)
        .field("middleScale", &TilemapData::middleScale)
        .field("groundType", &TilemapData::groundType);
}
ENGINE_REGISTER(TilemapData);

void MaterialPair::describe(engine::TypeBuilder<MaterialPair>& type) {
    type.field("tileMap", &MaterialPair::tileMap)
        .field("sideMaterial", &MaterialPair::sideMaterial)
        .field("middleMaterial", &MaterialPair::middleMaterial);
}
ENGINE_REGISTER(MaterialPair);

}  // namespace quillon::tilemapv2generator
