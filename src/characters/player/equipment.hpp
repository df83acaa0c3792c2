#pragma once

#include <string>
#include <vector>

#include "characters/action.hpp"
#include "engine/audio/sound_id.hpp"

namespace quillon {

class ITBAnimation;
class KXCharacter2DownAttack;
class NVWCBaseAttack;

/// An item that the hero can carry, drawn by some nodes of his animation.
struct BaseAttackInfo {
    std::vector<std::string> nodes;
    engine::audio::Id akState;

    void setNodesEnabled(ITBAnimation& animation, bool shown) const;
    Value firstNode(ITBAnimation& animation) const;

    static void describe(engine::TypeBuilder<BaseAttackInfo>& type);
};

/// A weapon.
struct AttackInfo : BaseAttackInfo {
    Ref<NVWCBaseAttack> attack;

    bool doAttack() const;

    static void describe(engine::TypeBuilder<AttackInfo>& type);
};

/// A shield, and the down attack that is made with it.
struct DownAttackInfo : BaseAttackInfo {
    bool canMakeAttack = false;
    Ref<engine::Collider> attackCollider;
    int effectIndex = -1;
    engine::audio::Id impactEvent;
    Ref<Norvak::IActionHandler> extraAction;      ///< Optional; on landing.
    Ref<Norvak::IActionHandler> beginningAction;  ///< Optional; as the drop begins.

    void setEnabled(ITBAnimation& animation, bool carried,
                    KXCharacter2DownAttack& downAttack) const;
    void doBeginningAction() const { doAction(beginningAction); }
    void doExtraAction() const { doAction(extraAction); }
    static void doAction(Norvak::IActionHandler* handler);

    static void describe(engine::TypeBuilder<DownAttackInfo>& type);
};

}  // namespace quillon
