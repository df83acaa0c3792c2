#include "terrain/tiles/tile_set.hpp"

#include "engine/render/material.hpp"
#include "terrain/tiles/shared_data.hpp"

namespace quillon::TileMap1 {

TileSet::List& TileSet::tileSets() {
    return SharedData::shared()->tileSets;
}

std::shared_ptr<TileSet> TileSet::newSet() {
    auto set = std::make_shared<TileSet>();
    set->id = tileSets().addElement(set);
    return set;
}

bool TileSet::tryGetTileSet(int id, std::shared_ptr<TileSet>& set) {
    return tileSets().tryGetElement(id, set);
}

std::shared_ptr<TileSet> TileSet::getTileSet(std::string_view name) {
    for (const auto [id, set] : tileSets()) {
        if (set->name == name) {
            return set;
        }
    }
    return nullptr;
}

TileSet& TileSet::require(int id) {
    if (!tileSets().has(id)) {
        throw std::out_of_range(fmt::format("there is no tile atlas {}", id));
    }
    return *getTileSet(id);
}

Ref<engine::Shader> TileSet::getMaterial(MaterialType kind) {
    constexpr std::array names = {"TileMap/Transparent", "TileMap/Texture",
                                  "TileMap/TransparentWithColor"};
    return engine::Shader::find(names.at(static_cast<std::size_t>(kind)));
}

std::shared_ptr<TileSet> TileSet::clone() const {
    std::shared_ptr<TileSet> copy = newSet();
    copy->setTex(tex_);
    copy->tileSize_ = tileSize_;
    copy->name = name;
    return copy;
}

void TileSet::setTex(Ref<engine::Texture> texture) {
    tex_ = texture;
    if (material_) {
        applyTexture();
    }
}

int2 TileSet::Count2D() const {
    const int2 pitch = tileSize_ + int2{margin_, margin_};
    if (!tex_ || pitch.x <= 0 || pitch.y <= 0) {
        return {};
    }
    const int spare = margin_ - startOffset_;
    return {(tex_->width() + spare) / pitch.x, (tex_->height() + spare) / pitch.y};
}

int2 TileSet::getTileIndex(int index) const {
    const int columns = Count2D().x;
    if (columns <= 0) {
        throw std::logic_error(fmt::format("no tile fits the atlas {}", name));
    }
    return {index % columns, index / columns};
}

Vec2 TileSet::cornerOf(int index) const {
    const Vec2 pitch = tileSize_.toVector() + Vec2(margin_);
    return Vec2(startOffset_) + getTileIndex(index).toVector() * pitch;
}

Ref<engine::Material> TileSet::Material() {
    if (!material_) {
        setMatrialByType(matType);
    }
    return material_;
}

void TileSet::setMatrialByType(MaterialType kind) {
    materialType_ = kind;
    material_ = engine::Material::create(getMaterial(kind));
    material_->setRenderQueue(renderQueue);
    applyTexture();
}

void TileSet::applyTexture() {
    material_->mainTexture = tex_;
    if (tex_) {
        material_->textureScale = Vec2(1.0f, -1.0f) / tex_->size();
    }
}

void TileSet::describe(engine::TypeBuilder<TileSet>& type) {
    type.field("tex", &TileSet::tex_)
        .field("renderQueue", &TileSet::renderQueue)
        .field("tileSize", &TileSet::tileSize_)
        .field("margin", &TileSet::margin_)
        .field("startOffset", &TileSet::startOffset_)
        .field("name", &TileSet::name)
        .field("id", &TileSet::id)
        .field("matType", &TileSet::matType)
        .field("terrains", &TileSet::terrains);
}

}  // namespace quillon::TileMap1
