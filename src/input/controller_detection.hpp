#pragma once

#include "input/input.hpp"

namespace quillon {

class KXRemoteInputManager;

/// Keeps track of which kind of controller the player used last.
class ControllerDetection : public engine::Object {
public:
    Ref<KXRemoteInputManager> remoteInputManager;  ///< None at edit time.

    ControllerDetection();
    static ControllerDetection& Shared() { return engine::shared<ControllerDetection>(); }

    KXInput::ControllerType type() const { return controllerType_; }
    void update();

private:
    void setType(KXInput::ControllerType type);

    int joyStickCount_ = 0;
    KXInput::DeviceAttachState deviceAttachedState_ = KXInput::DeviceAttachState::NotAttached;
    KXInput::ControllerType prevControllerType_ = KXInput::Unknown;
    KXInput::ControllerType controllerType_ = KXInput::Unknown;
};

}  // namespace quillon
