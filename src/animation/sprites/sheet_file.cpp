/*
 * Loads built sheet files as sheet assets, and converts such files to and from JSON. The loader
 * parses the text, fetches the atlas, creates the material, and then turns each picture into a
 * frame, a key and an engine sprite.
 */
#include "animation/sprites/sheet_file.hpp"

#include <nlohmann/json.hpp>

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/data/asset_sources.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace quillon {
namespace {

Ref<engine::Asset> loadSheet(const std::string& /*file*/, const std::string& bytes) {
    const SheetFile source = SheetFile::parse(bytes);
    const Ref<engine::Texture> atlas = engine::load<engine::Texture>(source.atlas);
    if (!atlas) {
        throw std::runtime_error("its atlas " + source.atlas + " is missing");
    }
    const auto sheet = engine::createAsset<Norvak::SpriteSheet>();
    // Has to come before the loop, as generateOrvexSprite reaches the atlas through the sheet's
    // material.
    sheet->material = engine::Material::create(
        source.shader.empty() ? Norvak::SpriteSheet::DefaultShadeName() : source.shader, atlas);
    // Layer 0 leaves the layer that the sheet was created with.
    if (source.layer != 0) {
        sheet->setLayer(source.layer);
    }
    for (const SpriteAttribute& picture : source.project.sprites) {
        const Frame frame = Frame::from(picture);
        const Ref<engine::Sprite> sprite = frame.generateOrvexSprite(*sheet);
        sprite->setAssetName(picture.name);
        if (const auto border = source.borders.find(picture.name); border != source.borders.end()) {
            const auto [left, bottom, right, top] = border->second;
            sprite->border = {left, bottom, right, top};
        }
        if (const auto parts = source.parts.find(picture.name); parts != source.parts.end()) {
            for (const std::array<float, 8>& corners : parts->second) {
                // The numbers pair up as x and y: 0, 0, 0, 5, 5, 5, 5, 0 outlines a square of 5
                // texels.
                sprite->parts.push_back({Vec2(corners[0], corners[1]), Vec2(corners[2], corners[3]),
                                         Vec2(corners[4], corners[5]),
                                         Vec2(corners[6], corners[7])});
            }
        }
        // The three lists grow in step, so one index finds a picture's frame, name and sprite.
        sheet->frames.push_back(std::make_shared<Frame>(frame));
        sheet->keys.push_back(picture.name);
        sheet->orvexSprites.push_back(sprite);
    }
    return sheet;
}
ENGINE_ASSET_LOADER(SheetFile::extension, loadSheet);

}  // namespace

SheetFile SheetFile::parse(std::string_view text) {
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    SheetFile file;
    file.project = SpriteSheetDataParser::readJson(json);
    // These keys must be present, since at throws on a missing one; parts is tested first and may
    // be absent.
    json.at("atlas").get_to(file.atlas);
    json.at("shader").get_to(file.shader);
    json.at("layer").get_to(file.layer);
    json.at("borders").get_to(file.borders);
    if (json.contains("parts")) {
        json.at("parts").get_to(file.parts);
    }
    return file;
}

std::string SheetFile::serialize() const {
    // Parsed again so that the added keys join texture and frames in one object. This type sorts
    // its keys, which parse does not mind.
    nlohmann::json json = nlohmann::json::parse(SpriteSheetDataParser::serialize(project));
    json.update({{"atlas", atlas},
                 {"shader", shader},
                 {"layer", layer},
                 {"borders", borders},
                 {"parts", parts}});
    return json.dump();
}

}  // namespace quillon
