#pragma once

#include "foundation/core.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class NVBaseMover;

/// Tells authored listeners, after a delay, when a body lands and when it leaves the ground.
class NVMoverOnGroundEvent : public engine::Component, public NVISlotful {
public:
    static constexpr int allListeners = -1;
    static constexpr int switchedOff = -2;

    class BoolEvent : public AuthoredEvent<bool> {
    public:
        /// One authored listener. It does nothing when its method cannot be found.
        Callback<void(bool)> findAction(int index) const;
    };

    bool onGround = false;  ///< As last reported.
    Ref<NVBaseMover> mover;
    BoolEvent onGroundChanged;
    bool reportReverse = false;
    float groundDelay = 0.0f;
    float airDelay = 0.0f;
    int selectedEvents = allListeners;  ///< A bit for each listener, or `switchedOff`.

    /// Any port: the payload is the number of the one listener to select, or one of the constants.
    Value handleInput(int port, const Value& payload) override;
    bool hasEvent(int index) const;
    void refreshActions();
    void fireActions(bool value) const;

    static void describe(engine::TypeBuilder<NVMoverOnGroundEvent>& type);

private:
    void whenCreated() override;
    void eachPhysicsStep() override;

    std::vector<Callback<void(bool)>> actions_;
};

}  // namespace quillon
