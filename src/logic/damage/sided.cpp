/*
 * Describes the attackers' sides and decides who hears of a hit. handleHit only notifies: the
 * victim reads the damage separately, so holding back a notice does not spare it. Listeners are
 * reached through an authored event, which can be filtered by side, or through a method called by
 * name.
 */
#include "logic/damage/sided.hpp"

#include <array>

namespace quillon {

void KXSided::describe(engine::TypeBuilder<KXSided>& type) {
    type.field("owner", &KXSided::owner).field("side", &KXSided::side);
}
ENGINE_REGISTER(KXSided);

void KXSideWithCallback::describe(engine::TypeBuilder<KXSideWithCallback>& type) {
    type.base<KXSided>()
        .field("onHitSomething", &KXSideWithCallback::onHitSomething)
        .field("damage", &KXSideWithCallback::damage_);
}
ENGINE_REGISTER(KXSideWithCallback);

void KXFilteredSideWithCallback::handleHit(const HitArgs& hit) {
    // Compares the victim's id as it stands, without following aliases, so an alias must be listed
    // itself.
    if (!dontNotify.contains(hit.side)) {
        KXSideWithCallback::handleHit(hit);
    }
}

void KXFilteredSideWithCallback::describe(engine::TypeBuilder<KXFilteredSideWithCallback>& type) {
    type.base<KXSideWithCallback>().field("dontNotify", &KXFilteredSideWithCallback::dontNotify);
}
ENGINE_REGISTER(KXFilteredSideWithCallback);

// Replaces the earlier listener; a null one silences the reports.
void KXSideWithSerializableCallback::setListener(engine::Object* listener, std::string method) {
    target = listener;
    methodName = std::move(method);
}

void KXSideWithSerializableCallback::handleHit(const HitArgs& hit) {
    // A null target or an unknown method drops the report quietly. The target is tested first
    // because the next test dereferences it.
    if (target && engine::hasMethod(*target, methodName)) {
        engine::callMethod(*target, methodName, std::array{Value::from(hit)});
    }
}

void KXSideWithSerializableCallback::describe(
    engine::TypeBuilder<KXSideWithSerializableCallback>& type) {
    type.base<KXSided>()
        .field("damage", &KXSideWithSerializableCallback::storedDamage_)
        .field("methodName", &KXSideWithSerializableCallback::methodName)
        .field("target", &KXSideWithSerializableCallback::target);
}
ENGINE_REGISTER(KXSideWithSerializableCallback);

}  // namespace quillon
