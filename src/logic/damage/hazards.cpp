/*
 * Builds spikes as a sprite with a damaging trigger, and lets wired objects take hits. The spikes
 * merely carry a side; the victim does the work. It asks KXSideData whether the collider it was
 * sent may hurt it, lets the attacker react, then passes on the damage and the attacker's body.
 */
#include "logic/damage/hazards.hpp"

#include <stdexcept>

#include "animation/sprites/sprite.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "game/resources/resources.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

void KXMapDeadly1::init(KXMap& map) {
    const Frame* frame = KXResources::Shared().deadly1Frame.get();
    if (!frame) {
        throw std::runtime_error("the map sheet has no picture of spikes");
    }
    const Ref<NVSprite> sprite =
        BaseSprite::construct(*KXResources::deadly1Sheet(), *frame, "deadly 1");
    sprite->anchor = anchor;

    // Only the lower half hurts, so that brushing the tips is forgiven.
    const auto area = sprite->addCollider2D();
    // Offset and size are halved together to keep the foot in place: a box 1 high at offset 0.5
    // spans 0 to 1, and afterwards one 0.5 high at 0.25 spans 0 to 0.5.
    area->setOffset(area->offset() * Vec2(1, 0.5f));
    area->setSize(area->size() * Vec2(1, 0.5f));
    area->setTrigger(true);

    sprite->transform().setParent(&getParentTransfom(map));
    place(sprite->transform());
    sprite->transform().setLocalScale(engine::toVec3(SpriteScale));
    // KXSideData accepts attackers only on its damageAreaLayer, which defaults to this layer, and
    // reads the side from the collider's KXSided.
    sprite->object().setLayer(layers::damage);
    sprite->addComponent<KXSided>()->side = side;
}
ENGINE_REGISTER(KXMapDeadly1);
ENGINE_REGISTER(KXMapDeadlyBody);

Value KXMapDamagable::handleInput(int, const Value& payload) {
    const Ref<engine::Collider> collider = payload.tryObject<engine::Collider>();
    Ref<KXSided> attacker;
    if (!collider || !KXSideData::Shared()->canDamage(*collider, side, attacker)) {
        return {};
    }
    attacker->handleHit({body, side});
    // Read after handleHit, so an attacker that changes its damage there affects this very hit.
    fireTrigger(Out::Damage, attacker->damage());
    fireTrigger(Out::AttackerBody, collider->body());
    if (flags) {
        fireTrigger(Out::AttackerSide, attacker->Side());
    }
    return {};
}

void KXMapDamagable::describe(engine::TypeBuilder<KXMapDamagable>& type) {
    type.base<KXModifierPos>()
        .field("side", &KXMapDamagable::side)
        .field("flags", &KXMapDamagable::flags)
        .field("body", &KXMapDamagable::body);
}
ENGINE_REGISTER(KXMapDamagable);

}  // namespace quillon
