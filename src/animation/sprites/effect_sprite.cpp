/*
 * Shows one whole texture on the object's own mesh renderer, picked by truncating a fractional
 * index into the material list. Each frame the renderer's material is compared with the wanted
 * one, the quad is rebuilt when they differ or the mesh is gone, and the vertex colours are
 * rewritten. With an empty list it falls back to the base sprite's frame step.
 */
#include "animation/sprites/effect_sprite.hpp"

#include "engine/render/mesh_renderer.hpp"

namespace quillon {

Ref<EffectSprite> EffectSprite::construct(Ref<engine::Material> material, std::string name) {
    const auto sprite = engine::createObject(std::move(name))->addComponent<EffectSprite>();
    sprite->materials = {material};
    sprite->meshRenderer().setSharedMaterial(material);
    sprite->refreshMesh();
    return sprite;
}

int EffectSprite::spriteIndex() const {
    // Lifts a value that rounding left just short of a whole number: 2.9995 counts as 3, while
    // 2.99 stays 2.
    constexpr float roundingAllowance = 0.001f;
    return engine::truncateToInt(realIndex + roundingAllowance);
}

void EffectSprite::setSpriteIndex(int index) {
    // An index already shown is not written again, so a clip's 2.4 survives setting 2.
    if (index != spriteIndex()) {
        realIndex = static_cast<float>(index);
    }
}

bool EffectSprite::hasMat() const {
    return spriteIndex() >= 0 && spriteIndex() < std::ssize(materials);
}

Ref<engine::Mesh> EffectSprite::mesh() {
    return meshRenderer().mesh;
}

Ref<engine::Mesh> EffectSprite::generateMesh() const {
    if (!hasMat()) {
        return nullptr;
    }
    // At 200 by 100 texels the quad is 2 by 1 units, centred on the origin when the anchor is 0.
    const Vec2 size = materials[spriteIndex()]->mainTexture->size() * unitsPerTexel;
    const auto quad = engine::createAsset<engine::Mesh>();
    quad->addQuad(Rect::fromCorners(size * (anchor - 0.5f), size * (anchor + 0.5f)), {0, 0, 1, 1},
                  color);
    quad->normals.assign(4, Vec3(0.0f, 0.0f, -1.0f));
    return quad;
}

// The mesh that it replaces goes with its last Ref.
void EffectSprite::setMesh(Ref<engine::Mesh> newMesh) {
    meshRenderer().mesh = std::move(newMesh);
}

void EffectSprite::updateMeshColor() {
    // Expects a mesh to be set.
    mesh()->fillColors(engine::Color32(color));
}

void EffectSprite::setColorFromEditor(Color stored) {
    color = stored;
    updateMeshColor();
}

int EffectSprite::draw(QuadLists& quads, int index) {
    return mat ? index : NVSprite::draw(quads, index);
}

void EffectSprite::eachFrame() {
    if (materials.empty()) {
        NVSprite::eachFrame();
        return;
    }
    if (!hasMat()) {
        setMesh(nullptr);
        return;
    }
    const Ref<engine::Material>& wanted = materials[spriteIndex()];
    // The mesh is tested too, because an index out of range drops it but leaves the old material
    // on the renderer.
    if (meshRenderer().sharedMaterial().get() != wanted.get() || !mesh()) {
        meshRenderer().setSharedMaterial(wanted);
        refreshMesh();
    }
    updateMeshColor();
}

void EffectSprite::whenDestroyed() {
    // Looks the renderer up directly, since meshRenderer() would add a missing one during
    // destruction.
    if (const auto shown = component<engine::MeshRenderer>()) {
        shown->mesh = nullptr;
    }
}

engine::MeshRenderer& EffectSprite::meshRenderer() {
    const auto existing = component<engine::MeshRenderer>();
    return existing ? *existing : *addComponent<engine::MeshRenderer>();
}

void EffectSprite::describe(engine::TypeBuilder<EffectSprite>& type) {
    type.base<NVSprite>()
        .field("mat", &EffectSprite::mat)
        .field("realIndex", &EffectSprite::realIndex)
        .field("materials", &EffectSprite::materials);
}
ENGINE_REGISTER(EffectSprite);

}  // namespace quillon
