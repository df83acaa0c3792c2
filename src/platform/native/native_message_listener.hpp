#pragma once

#include <map>

#include "foundation/core.hpp"

namespace quillon::Norvak::Native {

/// Delivers messages from a native source to scene objects by name. Idle until one registers.
class NativeMessageListener : public engine::Component {
public:
    struct MessageInfo {
        std::string objectName;
        std::string functionName;
        std::string parameter;
    };

    /// The one in the scene, or none.
    static Ref<NativeMessageListener> Instance();
    static void RegisterMethodCheckMessage(Callback<bool()> hasNewMessage);
    static void RegisterMethodGetMessages(Callback<MessageInfo()> getMessage);

    void ConsumeMessages();
    /// Calls the method on every component of the object and of its children.
    void ConsumeMessage(const MessageInfo& message);

private:
    void eachFrame() override;

    std::vector<MessageInfo> messageBuffer_;
    Callback<bool()> hasNewMessage_;
    Callback<MessageInfo()> getMessage_;
    std::map<std::string, Ref<engine::SceneObject>> objCache_;
};

/// Only has work to do on a Mac.
class MacNativeMessageListener : public engine::Component {};

}  // namespace quillon::Norvak::Native
