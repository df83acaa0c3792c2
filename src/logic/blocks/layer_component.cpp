#include "logic/blocks/layer_component.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "terrain/polygon/layer.hpp"

namespace quillon {

void KXLayerComponent::onCreate() {
    if (!layer) {
        layer = component<KXLayer>();
    }
}

void KXLayerComponent::init(KXMap&) {
    if (layer && layer->MRC()) {
        const auto material = layer->MRC()->sharedMaterial();
        originalMidShader_ = material->shader;
        originalRenderQueue_ = material->renderQueue();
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
    const bool shown = alpha >= 0.01f;
    layer->object().setActive(shown);
    if (shown) {
        layer->color.a = alpha;
        resetShader(alpha > 0.99f);
        layer->refreshColor();
    }
}

void KXLayerComponent::resetShader(bool opaque) const {
    if (!midShader || !originalMidShader_) {
        return;
    }
    const auto material = layer->MRC()->ownMaterial();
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
