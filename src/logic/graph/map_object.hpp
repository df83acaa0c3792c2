#pragma once

#include "logic/graph/slotful.hpp"

namespace quillon {

/// A part of a block, which the block initialises when the level starts.
class KXMapComponent : public SlotfulComponent {
public:
    virtual void init(KXMap& /*map*/) {}

    /// Further nodes that it shows to an editor.
    virtual std::vector<Ref<SlotfulComponent>> extraSlotfuls() const { return {}; }
    virtual std::string gizmoIcon() const { return {}; }

    engine::Transform& tr() const { return transform(); }

protected:
    virtual void onCreate() {}
    void whenCreated() override { onCreate(); }
};

/// A block of the level: terrain, a platform, a rope, a pool; with or without a body.
///
/// Unless they are authored, `rb` and `mapComponents` are those on the block's own object.
class KXMapObject : public SlotfulComponent, public ISelectableSceneObject {
public:
    enum class In { MakeDynamic, MakeKinematic, Activate, Deactivate, SetZ, SetParent, SendBody };
    /// Both are fired when the level starts.
    enum class Out { Transform, Body };

    Ref<engine::Body> rb;
    bool isBackgroundObject = false;
    std::vector<Ref<KXMapComponent>> mapComponents;  ///< In the order of their `init`.

    void init(KXMap& map);
    Value handleInput(int port, const Value& payload) override;

    engine::Transform& tr() const { return transform(); }
    /// Throws unless it is the block's own.
    void setTr(const engine::Transform& value) const;
    Vec3 location() const { return tr().localPosition(); }
    void setLocation(Vec3 location) const { tr().setLocalPosition(location); }
    bool hasRB() const { return rb != nullptr; }
    void setHasRB(bool wanted);

    std::string IconGizmoName() const override;
    Value triggerOutputForEditor(int port) override;

    static void describe(engine::TypeBuilder<KXMapObject>& type);

private:
    void whenCreated() override { findOwnParts(); }
    void findOwnParts();
    void hangOn(engine::Transform* parent);
    /// Where a body let fall while the level settles is when play starts: straight below, resting
    /// on the ground with its whole shape, at rest.
    void putDownWhereItLands();
    /// Puts it straight down onto the ground, if there is ground below it; one that content or
    /// the solver left a little sunk into the ground is put up onto it instead.
    bool layDown();
    /// Walkers that stand where it came down, such as an enemy back after a lost life, step out to
    /// the side: the one they stand toward, or the roomier. Where the gap is too narrow for one,
    /// the body moves over to the wall on the other side; where even that leaves too little room,
    /// the walker stands on top of the body.
    void makeRoomBeside();
    void standAside(engine::Body& walker);
};

/// Re-parents part of a level. At the top of the scene, it is still destroyed with its level.
void reparentInLevel(engine::Transform& moved, engine::Transform* parent);

}  // namespace quillon
