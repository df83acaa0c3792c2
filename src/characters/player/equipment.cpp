/*
 * Shows or hides the animation nodes of a piece of equipment and connects its attack. The base
 * part handles the nodes by name; AttackInfo passes the attack on, and DownAttackInfo lends its
 * collider and effect to the shared down attack while it is carried.
 */
#include "characters/player/equipment.hpp"

#include "animation/cutout/animation.hpp"
#include "characters/attacks/down_attack.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

void BaseAttackInfo::setNodesEnabled(ITBAnimation& animation, bool shown) const {
    for (const std::string& name : nodes) {
        // The cast to a reference throws if the animation is of another kind. A name that isn't
        // found is logged, and the remaining nodes are still switched.
        if (const auto node = dynamic_cast<TBAnimation&>(animation).findNode(name)) {
            node->setEnabled(shown);
        } else {
            engine::log::error("The hero's animation has no node \"{}\".", name);
        }
    }
}

Value BaseAttackInfo::firstNode(ITBAnimation& animation) const {
    // An empty list gives an empty Value; front() would be undefined on it.
    return nodes.empty() ? Value()
                         : Value(dynamic_cast<TBAnimation&>(animation).findNode(nodes.front()));
}

void BaseAttackInfo::describe(engine::TypeBuilder<BaseAttackInfo>& type) {
    type.field("nodes", &BaseAttackInfo::nodes).field("akState", &BaseAttackInfo::akState);
}

bool AttackInfo::doAttack() const {
    return attack->attack();
}

void AttackInfo::describe(engine::TypeBuilder<AttackInfo>& type) {
    type.base<BaseAttackInfo>().field("attack", &AttackInfo::attack);
}

void DownAttackInfo::setEnabled(ITBAnimation& animation, bool carried,
                                KXCharacter2DownAttack& downAttack) const {
    setNodesEnabled(animation, carried);
    // The collider is switched off whether the item is carried or not. An item that isn't carried
    // leaves downAttack alone, so it can't overwrite what the carried one has set, whichever is
    // handled first.
    attackCollider->setEnabled(false);
    if (carried) {
        downAttack.attackCollider = attackCollider;
        downAttack.effectIndex = effectIndex;
    }
}

void DownAttackInfo::doAction(Norvak::IActionHandler* handler) {
    // The handler is optional; null means that nothing happens.
    if (handler) {
        handler->handleAction();
    }
}

void DownAttackInfo::describe(engine::TypeBuilder<DownAttackInfo>& type) {
    type.base<BaseAttackInfo>()
        .field("canMakeAttack", &DownAttackInfo::canMakeAttack)
        .field("attackCollider", &DownAttackInfo::attackCollider)
        .field("effectIndex", &DownAttackInfo::effectIndex)
        .field("impactEvent", &DownAttackInfo::impactEvent)
        .field("extraAction", &DownAttackInfo::extraAction)
        .field("beginningAction", &DownAttackInfo::beginningAction);
}

}  // namespace quillon
