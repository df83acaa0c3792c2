/*
 * Hands out clones of the original materials, kept in sets by texture, with a separate set for
 * requests without one. A set is cloned whole when first needed, and an index picks the same
 * original in each set. clearCash destroys the clones, and the next request makes new ones.
 */
#include "terrain/background/material_source.hpp"

#include "engine/render/material.hpp"

namespace quillon {
namespace {

bool isUsable(const SBMaterialSource::Variants& variants) {
    // Checking the first is enough to spot an unfilled set, because initMaterials fills a set in
    // one go.
    return !variants.empty() && variants.front();
}

void destroyAll(const SBMaterialSource::Variants& variants) {
    for (const Ref<engine::Material>& variant : variants) {
        engine::destroy(variant);
    }
}

}  // namespace

Ref<engine::Material> SBMaterialSource::getMaterial(Ref<engine::Texture> texture, int index) {
    if (!isUsable(materials_)) {
        materials_ = initMaterials(texture);
    }
    // A new texture gets an empty set here, which the next test then fills. The reference makes
    // that assignment land in the cache.
    Variants& variants = texture ? mats_[texture->instanceId()] : materials_;
    if (!isUsable(variants)) {
        variants = initMaterials(texture);
    }
    return variants.at(index);
}

SBMaterialSource::Variants SBMaterialSource::initMaterials(Ref<engine::Texture> texture) const {
    Variants variants;
    for (const Ref<engine::Material>& original : originalMaterials) {
        // Cloned so that the queue and texture set below leave the original as it was.
        const Ref<engine::Material> variant = original->clone();
        // The size is still the index of the current original, as the push comes last. extras must
        // have an entry for each original, or this throws.
        variant->setRenderQueue(extras.at(variants.size()).renderQueue);
        variant->mainTexture = texture;
        variants.push_back(variant);
    }
    return variants;
}

void SBMaterialSource::clearCash() {
    // The member is emptied before its materials are destroyed, so the cache is left holding none
    // of them.
    destroyAll(std::exchange(materials_, {}));
    for (const auto& [texture, variants] : std::exchange(mats_, {})) {
        destroyAll(variants);
    }
}

int SBMaterialSource::indexOfMaterial(const engine::Material& material) const {
    for (int index = 0; index < count(); ++index) {
        // Compares shaders because a clone is a different object from its original. When originals
        // share a shader, the lowest index wins.
        if (originalMaterials[index]->shader == material.shader) {
            return index;
        }
    }
    return -1;
}

std::string SBMaterialSource::getName(int index) const {
    return originalMaterials.at(index)->shaderName();
}

void SBMaterialSource::extraProperties::describe(engine::TypeBuilder<extraProperties>& type) {
    type.field("renderQueue", &extraProperties::renderQueue);
}

void SBMaterialSource::describe(engine::TypeBuilder<SBMaterialSource>& type) {
    type.field("originalMaterials", &SBMaterialSource::originalMaterials)
        .field("extras", &SBMaterialSource::extras);
}
ENGINE_REGISTER(SBMaterialSource);

}  // namespace quillon
