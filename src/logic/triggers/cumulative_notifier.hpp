#pragma once

#include <string>

#include "foundation/core.hpp"

namespace quillon {

/// Reports the first body that enters its trigger, and that same body leaving or being destroyed.
/// It is enabled exactly while that body is inside.
class NVCumulativeTriggerNotifier : public engine::Component {
public:
    Ref<engine::Object> target;
    std::string methodName;
    Ref<engine::Collider> Collider;  ///< By default the one on this object.

    /// The method is a described one that takes `(engine::Collider*, bool entered)`. The collider
    /// is null when the body has been destroyed.
    void setListener(engine::Object* listener, std::string method);
    /// Reports an exit now.
    void disable(engine::Collider* leaving);

    static void describe(engine::TypeBuilder<NVCumulativeTriggerNotifier>& type);

protected:
    void whenCreated() override;

private:
    void whenTriggerEntered(engine::Collider& other) override;
    void whenTriggerExited(engine::Collider& other) override;
    void eachPhysicsStep() override;

    void report(engine::Collider* other, bool entered) const;

    Ref<engine::Body> touchingRb_;
};

}  // namespace quillon
