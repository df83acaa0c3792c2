#pragma once

#include "logic/graph/map_object.hpp"

namespace quillon {

class NVFEParticleSystem;
class NVRope;
class NVRopeEngine;

/// The node of a rope block. When the level starts it ties the ends, and adds a winch if asked to.
class KXRopeComponent : public KXMapComponent {
public:
    static constexpr int CONNECT_SLOT_ID_START = 100;
    static constexpr float defaultZ = -0.14f;

    enum class In {
        SetWinchPosition,
        SetColor,
        PhysicsOn,
        PhysicsOff,
        SwitchTip,  ///< Carries a TipChoice.
        ConnectStart = CONNECT_SLOT_ID_START,
        ConnectEnd,
    };
    enum class TipChoice { HideStart, ShowStart, HideEnd, ShowEnd };
    enum class Out {
        PiecesLeftToReel,  ///< In every step, when there is a winch.
        Climbed,           ///< These two carry the climber's body.
        Released,
    };

    /// What one end is tied to.
    struct ConnectionInfo {
        Ref<KXMapObject> obj;
        Vec2 otherAnchor;       ///< In the block's space, or in that of `_rb`.
        Ref<engine::Body> _rb;  ///< Given by an input.

        Ref<engine::Body> rb() const;
        Vec2 connectionPos() const;

        static void describe(engine::TypeBuilder<ConnectionInfo>& type);
    };

    Ref<NVRope> rope;  ///< That of its own object, unless authored.
    ConnectionInfo startConnection;
    ConnectionInfo endConnection;
    bool selectObjectsManually = false;
    bool hasEngine = false;
    int maxEnginePiece = 5;
    float engineVelocity = 2.5f;
    float engineLimitForce = 5.0f;  ///< At the earth's gravity.
    Ref<NVRopeEngine> winch;

    Value handleInput(int port, const Value& payload) override;
    std::vector<Ref<SlotfulComponent>> extraSlotfuls() const override { return extraSlotfuls_; }
    bool hasExtraSlotfuls() const { return !extraSlotfuls_.empty(); }
    std::string gizmoIcon() const override { return "RopeIco"; }
    void refreshPiecesZ() const;

    static void describe(engine::TypeBuilder<KXRopeComponent>& type);

protected:
    void onCreate() override;
    void whenStarted() override;

private:
    void dropBlockBody() const;
    void tieEnds() const;
    void addWinch();
    void switchTip(TipChoice choice) const;
    void connectStart(engine::Body& body);
    void connectEnd(engine::Body& body);

    std::vector<Ref<SlotfulComponent>> extraSlotfuls_;
};

/// The particles with which a rope comes and goes.
class KXRopePlusEffects : public engine::Asset {
public:
    Ref<NVFEParticleSystem> activateEffect;
    Ref<NVFEParticleSystem> deactivateEffect;

    static void describe(engine::TypeBuilder<KXRopePlusEffects>& type);
};

/// A rope node that can also show and hide its rope, in a puff from the whole length of it. The
/// rope must be on another object than the node.
class KXRopeComponentPlus : public KXRopeComponent {
public:
    static constexpr int PLUS_SLOTS_ID_START = 200;
    enum class PlusIn { Show = PLUS_SLOTS_ID_START, Hide };

    Ref<KXRopePlusEffects> effects;

    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXRopeComponentPlus>& type);

private:
    struct pair {
        Ref<NVFEParticleSystem> instance;
        Ref<NVFEParticleSystem> res;
    };

    void eachFrame() override;
    void playBodyEffect(const Ref<NVFEParticleSystem>& res);

    std::vector<pair> pairs_;
};

}  // namespace quillon
