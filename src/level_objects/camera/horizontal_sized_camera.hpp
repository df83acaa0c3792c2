#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Keeps the width of a camera's view the same on every screen.
class HorizontalSizedCamera : public engine::Component {
public:
    float size = 0.0f;         ///< Half the width of an orthographic view.
    float fieldOfView = 0.0f;  ///< Horizontal, in degrees.

    float Aspect() const { return aspect_; }
    /// Takes both values from the camera as it is now, for editing tools.
    void resetFromCamera();

    static void describe(engine::TypeBuilder<HorizontalSizedCamera>& type);

private:
    void whenCreated() override { fit(); }
    void afterFrame() override { fit(); }

    void fit();

    float aspect_ = 1.0f;
};

}  // namespace quillon
