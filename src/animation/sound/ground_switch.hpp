#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

class NVBaseMover;
class TM2GroundType;

/// Makes footsteps sound like the ground underfoot, and posts an event on landing.
class AKTM2GroundSwitch : public engine::Component {
public:
    static constexpr const char* UNKNOWN = "unknown";

    Ref<NVBaseMover> foot;
    std::string switchName;  ///< Empty to set no switch.
    bool fireOnGroundEvent = false;
    engine::audio::Id onGroundEvent;

    Ref<engine::Collider> lastCollider;
    bool onGround = true;  ///< So that being spawned is no landing.
    Ref<TM2GroundType> lastGroundType;

    void UpdateGround();
    /// Logs, for the hero only.
    void _testPrint(std::string_view message) const;

    static void describe(engine::TypeBuilder<AKTM2GroundSwitch>& type);

private:
    void eachPhysicsStep() override { UpdateGround(); }

    bool isGrounded() const;
    void stepOn(engine::Collider& collider);
};

}  // namespace quillon
