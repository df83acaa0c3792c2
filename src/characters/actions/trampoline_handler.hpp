/*
 * Holds a character in a timed action after a throw, and converts between its centre and the point
 * that the trampoline works with.
 */
#pragma once

#include "characters/action.hpp"
#include "physics/trampoline.hpp"

namespace quillon {

/// Keeps a character busy while a trampoline throws it.
class KXWCTrampolineHandler : public RequestedAction, public NVTrampoline::Listener {
public:
    float activeTime = 0.0f;
    // A negative value leaves the current group alone.
    int animGroup = -1;
    float locationYOffset = 0.0f;

    bool throwedByTrampoline(NVTrampoline* trampoline, NVTrampoline::Mode mode,
                             engine::Collider& throwedCollider, float controlDisabledTime) override;
    Vec3 location() const override;
    void setLocation(Vec3 point) override;

    void doActionForced() override;
    // With an activeTime of 0 the deadline has already passed, so the first update ends the
    // action.
    bool update() override { return endTime_ > engine::time::now(); }

    static void describe(engine::TypeBuilder<KXWCTrampolineHandler>& type);

private:
    float endTime_ = 0.0f;
};

}  // namespace quillon
