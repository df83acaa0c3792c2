#pragma once

#include "logic/graph/slotful.hpp"

namespace quillon {

class KXRopeComponent;

/// Lays a rope without physics along a cubic curve between its node's two connections, so that it
/// follows what it is tied to. It works only while the rope is seen.
class NVRopeBezier : public SlotfulComponent {
public:
    /// Puts the control points straight where they belong.
    enum class In { Settle };

    struct offsetInfo {
        Vec2 secondPoint;  ///< The control point.
        Vec2 vel;
        Vec2 realPoint;  ///< The rope's end, in the world.
        Vec2 offset;
    };

    Ref<KXRopeComponent> ropeComponent;  ///< The nearest above, unless authored.
    Vec2 offset1;                        ///< From each end to its control point.
    Vec2 offset2;
    float springFrequency = -1.0f;  ///< Below 0, the control points follow at once.
    float springDamp = 0.0f;

    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVRopeBezier>& type);

private:
    void whenCreated() override;
    void whenStarted() override { settle(); }
    void whenBecameVisible() override { setEnabled(true); }
    void whenBecameInvisible() override { setEnabled(false); }
    void eachFrame() override;

    void settle();
    void moveEnd(offsetInfo& end, Vec2 position) const;
    Vec2 pointAt(float t) const;
    void layPieces() const;

    offsetInfo point1_;
    offsetInfo point2_;
    bool laid_ = false;
};

}  // namespace quillon
