/*
 * Turns the frames of a sprite sheet into background items. prepare looks up each entry's frame
 * and sprite by name and has to run before generateItem, which either queues the sprite's shape on
 * the active combiner or builds an object with an SBOrvexSprite. Both ways take state materials
 * from the material source, if there is one, and can add an opaque cover slightly behind the
 * picture. An SBOrvexSprite can also act as a generator, by copying itself for each item.
 */
#include "terrain/background/sprite_items.hpp"

#include <algorithm>

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "terrain/background/material_source.hpp"
#include "terrain/background/mesh_combiner.hpp"

namespace quillon {
namespace {

/// How far behind its picture a cover lies, at scale 1.
constexpr float coverDepth = 0.002f;

struct GeneratorSwitches {
    bool useCovers = false;
    bool useCombining = true;
};

}  // namespace

Ref<SBItemInterface> SBOrvexSprite::generateItem(const BackgroundItem& item,
                                                 engine::Transform* parent) {
    const Ref<SBOrvexSprite> copy = engine::instantiate(*this);
    copy->show(item, parent);
    return copy;
}

void SBOrvexSprite::show(const BackgroundItem& item, engine::Transform* parent) {
    item.place(transform(), parent);
    setColor(item.color);
    setState(item.state);
}

Color SBOrvexSprite::getColor() const {
    return sprite->color;
}

void SBOrvexSprite::setColor(Color color) {
    sprite->color = color;
}

int SBOrvexSprite::stateCount() const {
    return generator ? generator->count() : 0;
}

// Needs generator, unlike stateCount and setState. Where states share a shader, the lowest index
// is the answer.
int SBOrvexSprite::State() const {
    return generator->indexOfMaterial(*sprite->sharedMaterial());
}

void SBOrvexSprite::setState(int state) {
    // A negative state keeps the material already set, and so does an item without a source of
    // materials.
    if (state >= 0 && generator) {
        sprite->setSharedMaterial(generator->getMaterial(nullptr, state));
    }
}

std::string SBOrvexSprite::getStateName(int state) const {
    return generator->getName(state);
}

void SBOrvexSprite::describe(engine::TypeBuilder<SBOrvexSprite>& type) {
    type.field("sprite", &SBOrvexSprite::sprite).field("generator", &SBOrvexSprite::generator);
}
ENGINE_REGISTER(SBOrvexSprite);

const SBSpriteItemGenerator::CoverGeometry& SBSpriteItemGenerator::SpriteData::getCover() const {
    if (!hasCover()) {
        throw std::runtime_error(fmt::format(
            "Trying to generate cover while sprite data ({}) has no cover.", frameName));
    }
    return *coverGeometry;
}

Ref<engine::Mesh> SBSpriteItemGenerator::SpriteData::generateMeshFromCover() const {
    const CoverGeometry& cover = getCover();
    const Ref<engine::Mesh> mesh = engine::createAsset<engine::Mesh>();
    mesh->setVertices(cover.vertices);
    mesh->triangles = cover.triangles;
    return mesh;
}

void SBSpriteItemGenerator::SpriteData::initOrvexSprite(const Norvak::SpriteSheet& sheet) {
    if (sprite) {
        return;
    }
    if (!frame) {
        throw std::runtime_error(fmt::format("{} has no frame \"{}\"", sheet.logName(), frameName));
    }
    // Works on a copy, so that the stored frame keeps its own anchor. A height of 64 gives an
    // anchor y of 32 times texelsPerUnit.
    Frame standing = *frame;
    standing.anchor = {0.0f, standing.size().y * 0.5f * texelsPerUnit};
    sprite = standing.generateOrvexSprite(sheet);
}

void SBSpriteItemGenerator::SpriteData::reset() {
    frameName.clear();
    frame = std::make_shared<Frame>();
}

int SBSpriteItemGenerator::SheetSelector::getSheetForZ(float z) const {
    // A depth equal to a border belongs to the entry before it: with zs 1 and 3, depth 1 takes
    // entry 0 of sheets, depth 2 entry 1 and depth 4 entry 2.
    return sheets.at(std::ranges::lower_bound(zs, z) - zs.begin());
}

bool& SBSpriteItemGenerator::useCovers() {
    return engine::shared<GeneratorSwitches>().useCovers;
}

bool& SBSpriteItemGenerator::useCombining() {
    return engine::shared<GeneratorSwitches>().useCombining;
}

Ref<SBItemInterface> SBSpriteItemGenerator::generateItem(const BackgroundItem& item,
                                                         engine::Transform* parent) {
    SBMeshCombiner* combiner = SBMeshCombiner::ActiveCombiner();
    // A merged item has no object of its own, so parent goes unused, and the answer is none unless
    // the combiner has dynamic colours.
    return combiner && useCombining() ? merge(item, *combiner) : createObject(item, parent);
}

Ref<SBItemInterface> SBSpriteItemGenerator::merge(const BackgroundItem& item,
                                                  SBMeshCombiner& combiner) {
    const SpriteData& entry = datas.at(item.id);
    const engine::Sprite& sprite = *entry.sprite;
    // A negative state falls back to the first material here, as there is no earlier one to keep.
    const Ref<engine::Material> material =
        materialSource ? materialSource->getMaterial(sprite.texture, std::max(item.state, 0))
                       : sheet->material;
    Mat4 matrix = item.matrix();
    const Ref<SBItemInterface> handle =
        combiner.addSpriteGeometry(entry.shape.vertices, entry.shape.triangles, entry.shape.uvs,
                                   item.color, material, matrix, sprite.bounds());
    if (entry.hasCover() && useCovers()) {
        // The combiner has stored its own copy of the matrix, so this moves only the cover. No
        // parent object scales the distance, so it is done here: scale 2 gives 0.004.
        matrix[3].z += item.scl.x * coverDepth;
        // Passed without colours or a handle, so recolouring the item leaves its cover alone.
        combiner.addOpaqueGeometry(backgroundCoverMaterial, matrix, sprite.bounds(),
                                   {entry.getCover().vertices, entry.getCover().triangles});
    }
    return handle;
}

Ref<SBItemInterface> SBSpriteItemGenerator::createObject(const BackgroundItem& item,
                                                         engine::Transform* parent) {
    const Ref<SBOrvexSprite> made = engine::createObject("sprite")->addComponent<SBOrvexSprite>();
    made->sprite = made->addComponent<engine::SpriteRenderer>();
    made->sprite->setSharedMaterial(sheet->material);
    made->generator = materialSource;
    // An id out of range leaves an object without a picture, where merge would throw.
    if (item.id >= 0 && item.id < itemCount()) {
        const SpriteData& entry = datas[item.id];
        made->sprite->sprite = entry.sprite;
        if (entry.hasCover() && useCovers()) {
            const auto cover = engine::createObject("cover", &made->transform())
                                   ->addComponent<engine::MeshRenderer>();
            cover->transform().setLocalPosition({0.0f, 0.0f, coverDepth});
            cover->setSharedMaterial(backgroundCoverMaterial);
            cover->mesh = entry.generateMeshFromCover();
        }
    }
    // Comes last, because show writes the colour through sprite and picks the state's material
    // from generator.
    made->show(item, parent);
    return made;
}

std::string SBSpriteItemGenerator::getItemName(int index) const {
    return index < 0 ? "select something" : datas.at(index).frameName;
}

void SBSpriteItemGenerator::prepare() {
    if (prepared_) {
        return;
    }
    for (SpriteData& entry : datas) {
        const Norvak::SpriteSheet::FrameData found = sheet->getFrameData(entry.frameName);
        entry.frame = found.frame;
        entry.sprite = found.orvexSprite;
        // Makes a sprite only where the sheet gave none, and throws if there is no frame to make
        // it from. The shape is read afterwards, since it comes from whichever sprite was settled
        // on.
        entry.initOrvexSprite(*sheet);
        entry.shape = entry.sprite->shape();
    }
    if (orvexSpriteMaterial) {
        orvexSpriteMaterial->setRenderQueue(sheet->material->renderQueue());
    }
    // Set last, so that after a throw above the next call tries again.
    prepared_ = true;
}

void SBSpriteItemGenerator::clearMemory() {
    // Frames and shapes stay. prepared_ is left as it is too, so prepare fetches the sprites again
    // only after setUnprepared.
    for (SpriteData& entry : datas) {
        entry.sprite = nullptr;
    }
    if (materialSource) {
        materialSource->clearCash();
    }
}

void SBSpriteItemGenerator::CoverGeometry::describe(engine::TypeBuilder<CoverGeometry>& type) {
    type.field("vertices", &CoverGeometry::vertices).field("triangles", &CoverGeometry::triangles);
}

// frame, sprite and shape are not registered, as prepare derives them from frameName.
void SBSpriteItemGenerator::SpriteData::describe(engine::TypeBuilder<SpriteData>& type) {
    type.field("coverGeometry", &SpriteData::coverGeometry)
        .field("frameName", &SpriteData::frameName);
}

void SBSpriteItemGenerator::describe(engine::TypeBuilder<SBSpriteItemGenerator>& type) {
    type.field("sheet", &SBSpriteItemGenerator::sheet)
        .field("datas", &SBSpriteItemGenerator::datas)
        .field("generateOrvexSprite", &SBSpriteItemGenerator::generateOrvexSprite)
        .field("orvexSpriteMaterial", &SBSpriteItemGenerator::orvexSpriteMaterial)
        .field("backgroundCoverMaterial", &SBSpriteItemGenerator::backgroundCoverMaterial)
        .field("materialSource", &SBSpriteItemGenerator::materialSource);
}
ENGINE_REGISTER(SBSpriteItemGenerator);

}  // namespace quillon
