#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVWCRider;

/// A mount's demand that its rider be hurt or get off.
struct INVMountableCancelParams {
    float damage = 0.0f;
    bool dismount = false;
};

/// Something that can be ridden.
class INVMountable {
public:
    enum AnalogInput { walkInput, verticalInput };
    enum BoolInput { jumpInput, attackInput, downInput };
    using CancelHandler = Callback<void(INVMountableCancelParams)>;

    virtual ~INVMountable() = default;

    virtual engine::Body& rb() const = 0;
    virtual engine::Transform& tr() const = 0;
    /// The seat, in the space of `tr`.
    virtual Vec3 relativeRiderPos() const = 0;
    virtual Vec3 relativeRiderDismountPos() const = 0;

    virtual bool mount(NVWCRider& newRider, CancelHandler handler) = 0;
    virtual void dismount() = 0;
    virtual void setAnalogInput(int index, float value) = 0;
    virtual bool setBoolInput(int index) = 0;
    virtual bool hasAnalogInput(int index) const = 0;
};

}  // namespace quillon
