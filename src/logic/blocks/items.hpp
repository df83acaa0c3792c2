#pragma once

#include <string>

#include "foundation/core.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

/// Lets any template be placed as a background item or a custom component. It takes no tint.
class KXBasicItem : public engine::Component, public SBItemInterface {
public:
    Ref<engine::Transform> tr;  ///< By default its own.

    Ref<engine::Transform> Tr() const override { return tr ? tr : Ref(transform()); }
    Color getColor() const override { return Color::white(); }
    void setColor(Color) override {}

    static void describe(engine::TypeBuilder<KXBasicItem>& type);
};

/// An item that is a trail.
class KXTrailItem : public KXBasicItem {
public:
    Ref<engine::TrailRenderer> trail;

    static void describe(engine::TypeBuilder<KXTrailItem>& type);
};

/// An item whose particles are emitted while it is enabled.
class KXParticleItem : public KXBasicItem {
public:
    Ref<engine::ParticleSystem> particleSystem;

    Color getColor() const override;
    void setColor(Color color) override;

    static void describe(engine::TypeBuilder<KXParticleItem>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;
};

/// An item that points at one of its components. Authored as `component`.
class KXComponentItem : public KXBasicItem {
public:
    Ref<engine::Component> heldComponent;

    static void describe(engine::TypeBuilder<KXComponentItem>& type);
};

/// Raises an event with true when it is enabled, and with false when it is disabled.
class NVEnableDisableNotifier : public engine::Component {
public:
    AuthoredEvent<bool> ev;

    static void describe(engine::TypeBuilder<NVEnableDisableNotifier>& type);

private:
    void whenEnabled() override { ev(true); }
    void whenDisabled() override { ev(false); }
};

/// Calls for an editor to make when the object is selected.
class NVFireEventsWhenSelected : public engine::Component {
public:
    AuthoredEvent<> events;

    static void describe(engine::TypeBuilder<NVFireEventsWhenSelected>& type);
};

/// A method of an object, as an editor stores it.
struct KXEventBehaviour {
    Ref<engine::Object> target;
    std::string methodName;

    static void describe(engine::TypeBuilder<KXEventBehaviour>& type);
};

}  // namespace quillon
