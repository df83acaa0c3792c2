/*
 * Describes the item types to the engine by field name and gives the particle item its behaviour.
 * Derived items describe `KXBasicItem` as their base, which brings in `tr`. For particles, the
 * tint lives in the system itself, and enabling or disabling the item plays or stops it.
 */
#include "logic/blocks/items.hpp"

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"

namespace quillon {

void KXBasicItem::describe(engine::TypeBuilder<KXBasicItem>& type) {
    type.field("tr", &KXBasicItem::tr);
}
ENGINE_REGISTER(KXBasicItem);

void KXTrailItem::describe(engine::TypeBuilder<KXTrailItem>& type) {
    type.base<KXBasicItem>().field("trail", &KXTrailItem::trail);
}
ENGINE_REGISTER(KXTrailItem);

Color KXParticleItem::getColor() const {
    return particleSystem->startColor;
}

void KXParticleItem::setColor(Color color) {
    particleSystem->startColor = color;
}

void KXParticleItem::whenEnabled() {
    particleSystem->play();
}

void KXParticleItem::whenDisabled() {
    // The system can already be gone when the item is disabled, for instance during destruction.
    // Enabling has no such check and needs the reference to be set.
    if (particleSystem) {
        particleSystem->stop();
    }
}

void KXParticleItem::describe(engine::TypeBuilder<KXParticleItem>& type) {
    type.base<KXBasicItem>().field("particleSystem", &KXParticleItem::particleSystem);
}
ENGINE_REGISTER(KXParticleItem);

void KXComponentItem::describe(engine::TypeBuilder<KXComponentItem>& type) {
    // The authored key differs from the member's name: a member called `component` would hide the
    // inherited `component<T>()` lookup.
    type.base<KXBasicItem>().field("component", &KXComponentItem::heldComponent);
}
ENGINE_REGISTER(KXComponentItem);

void NVEnableDisableNotifier::describe(engine::TypeBuilder<NVEnableDisableNotifier>& type) {
    type.field("ev", &NVEnableDisableNotifier::ev);
}
ENGINE_REGISTER(NVEnableDisableNotifier);

void NVFireEventsWhenSelected::describe(engine::TypeBuilder<NVFireEventsWhenSelected>& type) {
    type.field("events", &NVFireEventsWhenSelected::events);
}
ENGINE_REGISTER(NVFireEventsWhenSelected);

// A plain struct used as a value inside other data, so it is described but not registered as a
// component.
void KXEventBehaviour::describe(engine::TypeBuilder<KXEventBehaviour>& type) {
    type.field("target", &KXEventBehaviour::target)
        .field("methodName", &KXEventBehaviour::methodName);
}

}  // namespace quillon
