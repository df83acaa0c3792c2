/*
 * Adds each group's offset to the transparent queue and writes it to the renderer's shared
 * material, so other users of that material follow, and the later of two groups with one material
 * wins.
 */
#include "terrain/background/render_queue_setter.hpp"

#include "engine/render/renderer.hpp"

namespace quillon {

void RenderQueueSetter::whenEnabled() {
    for (const Group& group : groups) {
        group.rend->sharedMaterial()->setRenderQueue(engine::Material::transparentQueue +
                                                     group.queue);
    }
}

void RenderQueueSetter::Group::describe(engine::TypeBuilder<Group>& type) {
    type.field("rend", &Group::rend).field("queue", &Group::queue);
}

void RenderQueueSetter::describe(engine::TypeBuilder<RenderQueueSetter>& type) {
    type.field("groups", &RenderQueueSetter::groups);
}
ENGINE_REGISTER(RenderQueueSetter);

}  // namespace quillon
