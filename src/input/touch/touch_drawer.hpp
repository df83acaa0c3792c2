#pragma once

#include "foundation/collections/ring_queue.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Draws a line from a moving object back to where it was ten frames ago.
class KXTouchDrawer : public engine::Component {
public:
    Ref<engine::LineRenderer> lr;
    Ref<engine::Transform> tr;

    static void describe(engine::TypeBuilder<KXTouchDrawer>& type);

private:
    void whenEnabled() override;
    void eachFrame() override;

    Queue2<Vec3> poses_;
};

}  // namespace quillon
