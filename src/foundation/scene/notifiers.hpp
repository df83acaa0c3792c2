#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Gives a call each frame to code that is no component.
class UpdateNotifier : public engine::Component {
public:
    Callback<void(UpdateNotifier&)> onUpdate;

private:
    void eachFrame() override { onUpdate(*this); }
};

/// Tells when its object is switched off or destroyed.
class NotifyOnDestroy : public engine::Component {
public:
    Callback<> onDestroy;
    Callback<> onDisable;

private:
    void whenDisabled() override { onDisable(); }
    void whenDestroyed() override { onDestroy(); }
};

/// Swallows the messages named after shoulder buttons, so that they always find a receiver.
class BroadcastWrapper : public engine::Component {
public:
    static void describe(engine::TypeBuilder<BroadcastWrapper>& type);

private:
    void ignore() {}
};

}  // namespace quillon
