#pragma once

#include "characters/action.hpp"
#include "characters/mounts/mountable.hpp"
#include "input/walk_command.hpp"

namespace quillon {

/// Climbs onto the mount that its trigger touches, and passes walk commands on to it.
class NVWCRider : public KXBaseCharacter2Action {
public:
    int mountLayer = 0;
    Ref<INVMountable> mount;
    /// Answers true to deal with a mount's demand and stay on.
    Callback<bool(INVMountableCancelParams)> Cancelled;

    bool setInput(const WalkArgs& command);

    bool doAction() override { return false; }
    bool update() override { return mount != nullptr; }
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCRider>& type);

private:
    void whenTriggerEntered(engine::Collider& other) override;

    void takeSeat(INVMountable& mountable);
    void handleCancel(INVMountableCancelParams request);
};

}  // namespace quillon
