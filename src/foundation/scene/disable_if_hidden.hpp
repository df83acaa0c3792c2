#pragma once

#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// Keeps other components enabled only while this object's renderer is seen, and a little longer.
class DisableIfHidden : public engine::Component {
public:
    std::vector<Ref<engine::Component>> targets;
    float delay = 2;

    static void describe(engine::TypeBuilder<DisableIfHidden>& type);

private:
    void whenStarted() override { settle(false); }
    void whenBecameVisible() override { settle(true); }
    void whenBecameInvisible() override;
    void eachFrame() override;

    void settle(bool targetsEnabled);

    float leftTime_ = 0;
};

}  // namespace quillon
