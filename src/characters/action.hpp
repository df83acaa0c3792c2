#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVAnimationController;
class NVBaseMover;
class NVWalkingGameCharacter;
class TBAnimationController;
class TBCharacterControllerBase;

namespace Norvak {

/// Something that can be asked to act.
class IActionHandler {
public:
    virtual ~IActionHandler() = default;

    /// Answers whether it did.
    virtual bool handleAction() = 0;
};

}  // namespace Norvak

/// How long the feet are kept from finding ground after a jump or a throw.
inline constexpr float takeOffTime = 0.2f;

/// One behaviour of a walking character, which runs at most one at a time.
class NVWalkingCharacterAction : public engine::Component, public Norvak::IActionHandler {
public:
    Ref<NVWalkingGameCharacter> character;

    /// Polled each step while no action is active. True takes over, with the start work done.
    virtual bool doAction() = 0;
    /// Each step while active. False ends it, without `cancel`.
    virtual bool update() = 0;
    /// It was interrupted.
    virtual void cancel() {}
    /// It was made active by priority or by force.
    virtual void doActionForced() {}
    /// Asks to become active at its own priority.
    bool handleAction() override;

    /// Only a higher one interrupts.
    virtual int priority() const { return 0; }
    virtual void setPriority(int /*value*/) {}
    virtual bool NeedsDoActionToBeCalled() const { return true; }

    bool activeAction() const;

    // Short ways to the character's parts.
    TBCharacterControllerBase& controller() const;
    NVBaseMover& feet() const;
    engine::Body& rb() const;
    NVAnimationController& animController() const;
    /// Throws when the character is not a cut-out.
    TBAnimationController& cutoutController() const;

    static void describe(engine::TypeBuilder<NVWalkingCharacterAction>& type);

protected:
    /// Takes over by force, if its priority would have let it take over anyway.
    bool forceIfAllowed();
    /// Unlike the character's own test, this takes no notice of a running turn.
    bool outranksActiveAction() const;
    /// For `doAction`: does the start work when `wanted`, and answers that.
    bool startIf(bool wanted);
    /// Since the active action last changed.
    float timeInState() const;
};

/// An action whose priority is authored.
class KXBaseCharacter2Action : public NVWalkingCharacterAction {
public:
    int priority() const override { return priority_; }
    void setPriority(int value) override { priority_ = value; }

    static void describe(engine::TypeBuilder<KXBaseCharacter2Action>& type);

protected:
    int priority_ = 0;
};

/// An action that polling never starts.
class RequestedAction : public KXBaseCharacter2Action {
public:
    bool doAction() override { return false; }
    bool NeedsDoActionToBeCalled() const override { return false; }
};

}  // namespace quillon
