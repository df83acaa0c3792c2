#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class IAction;
class NVWalkingGameCharacter;
class NVWCDummyAction;

/// Takes over any walking character that it is handed, and has it walk, jump, look and act.
class KXBasicDynamicCharacterSlots : public KXModifierPos {
public:
    /// Those marked "held" first keep the character from its own actions, if their priority allows.
    /// An unlisted port is TakeBody.
    enum class In {
        TakeBody,
        TakeTransform,
        PlayClip,  ///< Held while it plays. Answers the seconds that takes.
        SetGroup,
        SelectWalk,
        WalkTo,  ///< Answers roughly the seconds that takes.
        StopWalking,
        JumpTo,  ///< Answers the seconds of flight.
        HoldClip,
        Release,
        HoldGroup,
        HoldAndWalkTo,
        Look,  ///< Along a horizontal speed; 0 turns it round.
    };

    struct WalkSetup {
        float walkSpeed = 0.0f;
        int walkAnimGroup = 0;

        static void describe(engine::TypeBuilder<WalkSetup>& type);
    };

    std::vector<WalkSetup> walkSetups;
    int animationPriority = 1;
    Ref<NVWalkingGameCharacter> character;
    int selectedWalk = -1;  ///< Below 0, the character's own.

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXBasicDynamicCharacterSlots>& type);

private:
    void whenCreated() override;
    void eachPhysicsStep() override;

    Value handleHeldInput(In port, const Value& payload);
    void takeOver(const engine::Component& part);
    float playClip(int clip);
    void release();
    float walkTo(Vec3 point);
    float walkDirection() const;
    void stopWalking();
    void look(float speed) const;

    Ref<NVWCDummyAction> dummyAction_;
    Vec3 walkTarget_;
    float lastWalkDir_ = 1.0f;
    std::shared_ptr<IAction> aa_;  ///< Releases the character when its clip ends.
};

}  // namespace quillon
