#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Sets the render queues of shared materials whenever it is enabled.
class RenderQueueSetter : public engine::Component {
public:
    struct Group {
        Ref<engine::Renderer> rend;
        int queue = 0;  ///< Counted from the transparent queue.

        static void describe(engine::TypeBuilder<Group>& type);
    };

    std::vector<Group> groups;

    static void describe(engine::TypeBuilder<RenderQueueSetter>& type);

private:
    void whenEnabled() override;
};

}  // namespace quillon
