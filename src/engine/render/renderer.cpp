/*
 * Keeps a renderer's place in the shared `Culling` up to date and picks its materials. Enabling
 * adds it there and disabling removes it. Moves, layer changes and new bounds meet in
 * `boundsChanged`, which does nothing while the renderer has no slot.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/culling.hpp"

namespace engine {

Ref<Material> Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::setSharedMaterial(Ref<Material> material) {
    // Setting none leaves an empty list empty; in a filled one it clears just the first entry, so
    // the other sub-meshes keep theirs.
    if (!materials.empty()) {
        materials.front() = material;
    } else if (material) {
        materials.push_back(material);
    }
}

Ref<Material> Renderer::ownMaterial() {
    // Also true once another material has been set first: a new copy is then taken from that one.
    if (!ownMaterial_ || ownMaterial_ != sharedMaterial()) {
        ownMaterial_ = materialOr(shaders::standard).clone();
        setSharedMaterial(ownMaterial_);
    }
    return ownMaterial_;
}

const Material& Renderer::materialOr(std::string_view shaderName) const {
    return !materials.empty() && materials.front() ? *materials.front()
                                                   : *Material::sharedFor(shaderName);
}

void Renderer::whenEnabled() {
    shared<Culling>().add(*this);
}

void Renderer::whenDisabled() {
    shared<Culling>().remove(*this);
}

void Renderer::whenMoved() {
    boundsChanged();
}

void Renderer::whenLayerChanged() {
    boundsChanged();
}

void Renderer::boundsChanged() {
    if (slot_ >= 0) {
        shared<Culling>().touch(*this);
    }
}

void Renderer::describe(TypeBuilder<Renderer>& type) {
    type.field("materials", &Renderer::materials)
        .property("material", &Renderer::sharedMaterial, &Renderer::setSharedMaterial)
        .field("sortingOrder", &Renderer::sortingOrder)
        .field("values", &Renderer::values);
}

}  // namespace engine
