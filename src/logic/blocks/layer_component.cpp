/*
 * Turns wiring inputs into changes of a terrain layer's visibility, alpha and fill shader. Hide
 * and Show switch this component's own object, while SetAlpha switches the object of `layer`,
 * which may be another one. When they are the same, SetAlpha 0 followed by Show brings the layer
 * back at the last visible alpha, because a hiding fade leaves the colour alone.
 */
#include "logic/blocks/layer_component.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "terrain/polygon/layer.hpp"

namespace quillon {

namespace {

constexpr float faintestAlpha = 0.01f;
constexpr float opaqueAlpha = 0.99f;

}  // namespace

void KXLayerComponent::findLayer() {
    if (!layer) {
        layer = component<KXLayer>();
    }
}

Value KXLayerComponent::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetAlpha:
            fade(payload.asFloat());
            break;
        case In::Hide:
            object().setActive(false);
            break;
        case In::Show:
            object().setActive(true);
            break;
    }
    return {};
}

void KXLayerComponent::fade(float alpha) {
    findLayer();  // A block that starts hidden has not been created yet.
    const bool shown = alpha >= faintestAlpha;
    layer->object().setActive(shown);
    if (shown) {
        layer->color.a = alpha;
        // An alpha of 0.5 uses the see-through shader, and so does 0.99 itself; 0.995 goes back to
        // the original one.
        resetShader(alpha > opaqueAlpha);
        layer->refreshColor();
    }
}

void KXLayerComponent::resetShader(bool opaque) {
    // Without a replacement shader or a fill renderer the swap is skipped, but the new alpha still
    // takes effect.
    if (!midShader || !layer->MRC()) {
        return;
    }
    const auto material = layer->MRC()->ownMaterial();
    // Must be read before the first overwrite below; later calls would find the replacement
    // instead of the original.
    if (!originalMidShader_) {
        originalMidShader_ = material->shader;
        originalRenderQueue_ = material->renderQueue();
    }
    material->shader = opaque ? originalMidShader_ : midShader;
    material->setRenderQueue(opaque ? originalRenderQueue_
                                    : layer->MR()->sharedMaterial()->renderQueue());
}

void KXLayerComponent::describe(engine::TypeBuilder<KXLayerComponent>& type) {
    type.base<KXMapComponent>()
        .field("layer", &KXLayerComponent::layer)
        .field("midShader", &KXLayerComponent::midShader);
}
ENGINE_REGISTER(KXLayerComponent);

}  // namespace quillon
