#pragma once

#include "foundation/scene/level_host.hpp"
#include "logic/damage/sided.hpp"
#include "logic/damage/sides.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCharacter2;

/// The node through which wiring commands the hero, the controls and the level.
class KXMapSlots : public KXModifierPos {
public:
    enum class In {
        HideHero = 0,
        ShowHero = 1,
        ControlsOff = 2,
        ControlsOn = 3,
        MushroomJumpOff = 4,
        MushroomJumpOn = 5,
        FallFromScreen = 6,
        SetGameSpeed = 7,
        FreezeHero = 8,
        HurtHero = 9,
        BounceHero = 10,
        DoubleJumpOn = 11,
        DoubleJumpOff = 12,
        SetAttackEnabled = 13,
        SetControlsEnabled = 14,
        FinishLevel = 15,
        Kill = 16,
        ShiftWorld = 17,
        GetHeroBody = 18,
        InterruptHero = 19,
        SaveHere = 20,
        FinishLevelWith = 22,
        Walk = 23,
        OpenCinematicBars = 24,
        CloseCinematicBars = 25,
        FinishLevelAtOnce = 26,
        IsHeroDead = 27,
    };
    enum SlotTypes : int { Character = 1, Control = 2, Level = 4, Holdrin = 8, Cinematic = 16 };

    /// The level's one source of damage that nothing survives. Each user sets its side first.
    class single : public KXSided, public NVDependentSingelton::ISingelton {
    public:
        float damage() const override { return 10000; }
    };

    int damageSide = sides::wiredKill;
    SlotTypes slots =
        static_cast<SlotTypes>(Character | Control | Level);  ///< What an editor offers.

    static Ref<single> sided(KXMap& map);

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    bool hasType(SlotTypes type) const { return (slots & type) != 0; }
    std::string IconGizmoName() const override { return "Map_Slots"; }

    static void describe(engine::TypeBuilder<KXMapSlots>& type);

private:
    static Ref<single> generateSided(KXMap& map);

    KXMap& level() const;
    KXCharacter2& hero() const;

    // Each of these passes over the inputs that are not its own.
    void commandHero(In input, const Value& payload) const;
    void commandControls(In input, const Value& payload) const;
    void commandLevel(In input, const Value& payload) const;
    void kill(const engine::Component* victim) const;
    void shiftWorld(Vec3 shift) const;

    Ref<KXMap> map_;
};

}  // namespace quillon
