#pragma once

#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXTriggerEnterful;
class TBAnimationController;

/// Saves the level when the hero touches it, or when any of its inputs fires.
class KXMapCheckpoint : public WithDepth<KXModifierPos>, public KXStatefulInterface {
public:
    static constexpr int unnumbered = 10000;

    /// Its place along the level. A level that gathers its checkpoints numbers them itself.
    int index = unnumbered;
    std::vector<Vec2> points;  ///< An outline of its own, from `pos`.

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    SavedState State() const override { return {achieved_}; }
    void setState(const SavedState& state) override;

    Vec3 Pos() const { return pos3(); }
    void setPos(Vec3 position) { setPos3(position); }
    Vec2 Pos2() const { return pos; }
    bool achieved() const { return achieved_; }
    /// Reached and saved: lit, and with `animate` it kindles, or flares when it was lit before.
    void setAchieved(bool animate);
    /// Reached, but its look waits for `showSaved`, once the save is known to be on the disk.
    void setAchievedUnseen() { achieved_ = true; }
    /// Kindles it, or flares it when it was lit already.
    void showSaved();
    /// Dark, though reached: no save of that has reached the disk.
    void showUnsaved();
    /// It shows that the game was saved there.
    bool lit() const { return lit_; }
    int CompareTo(const KXMapCheckpoint& other) const { return index - other.index; }
    Ref<KXTriggerEnterful> instantiateObj(engine::Transform& parent) const;

    static void describe(engine::TypeBuilder<KXMapCheckpoint>& type);

private:
    void report();

    Ref<KXMap> map_;
    Ref<TBAnimationController> anim_;
    bool achieved_ = false;
    bool lit_ = false;
};

}  // namespace quillon
