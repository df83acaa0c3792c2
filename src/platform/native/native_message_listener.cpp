/*
 * Polls a native source through two registered callbacks and passes its messages on to scene
 * objects. Each frame first drains the source into a buffer, then delivers the buffer in order of
 * arrival. Nothing is polled until both callbacks are set.
 */
#include "platform/native/native_message_listener.hpp"

#include "foundation/scene/extensions.hpp"
#include "platform/singleton.hpp"

namespace quillon::Norvak::Native {

ENGINE_REGISTER(NativeMessageListener);
ENGINE_REGISTER(MacNativeMessageListener);

Ref<NativeMessageListener> NativeMessageListener::Instance() {
    Ref<NativeMessageListener>& instance = sharedRef<NativeMessageListener>();
    if (!instance) {
        instance = engine::findComponent<NativeMessageListener>();
    }
    return instance;
}

void NativeMessageListener::RegisterMethodCheckMessage(Callback<bool()> hasNewMessage) {
    Instance()->hasNewMessage_ = std::move(hasNewMessage);
}

void NativeMessageListener::RegisterMethodGetMessages(Callback<MessageInfo()> getMessage) {
    Instance()->getMessage_ = std::move(getMessage);
}

void NativeMessageListener::eachFrame() {
    if (!hasNewMessage_ || !getMessage_) {
        return;
    }
    while (hasNewMessage_()) {
        messageBuffer_.push_back(getMessage_());
    }
    ConsumeMessages();
}

void NativeMessageListener::ConsumeMessages() {
    // The buffer is emptied before the first delivery, so a handler that leads back here neither
    // repeats these messages nor alters the list being walked.
    for (const MessageInfo& message : std::exchange(messageBuffer_, {})) {
        ConsumeMessage(message);
    }
}

void NativeMessageListener::ConsumeMessage(const MessageInfo& message) {
    // A reference into the cache, so the object found below is remembered under its name. A failed
    // search leaves an empty entry, and the next message for that name searches again.
    Ref<engine::SceneObject>& target = objCache_[message.objectName];
    if (!target) {
        target = engine::findObject(message.objectName);
    }
    if (!target) {
        engine::log::error("Can't consume message: {} object cannot be found", message.objectName);
        return;
    }
    for (const auto& each : OrvexExtensionMethods::allTree(target->transform())) {
        engine::callOnComponents(each->object(), message.functionName, message.parameter);
    }
}

}  // namespace quillon::Norvak::Native
