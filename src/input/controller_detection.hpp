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

    KXInput::ControllerType type() const { return _controllerType; }
    void update();

private:
    void setType(KXInput::ControllerType type);

    int _joyStickCount = 0;
    KXInput::DeviceAttachState _deviceAttachedState = KXInput::DeviceAttachState::NotAttached;
    KXInput::ControllerType _prevControllerType = KXInput::Unknown;
    KXInput::ControllerType _controllerType = KXInput::Unknown;
};

}  // namespace quillon
