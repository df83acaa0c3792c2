#pragma once

#include "engine/core.hpp"

namespace engine {

/// A component that is advanced in the frame's Animate phase for as long as it is running.
class AnimatedComponent : public Component {
protected:
    void whenEnabled() override;

private:
    friend class AnimationPass;

    virtual void animate() = 0;

    bool listed_ = false;
};

}  // namespace engine
