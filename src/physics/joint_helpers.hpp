#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Snaps jointed bodies onto the points where their joints hold them.
class KXSetJointPositionToRest : public engine::Component {
public:
    std::vector<Ref<engine::Joint>> joints;

    void setBodyPositionsToRest();

    static void describe(engine::TypeBuilder<KXSetJointPositionToRest>& type);
};

/// Remembers its object's first local placement, and puts it back on request.
class FixJointCorrector : public engine::Component {
public:
    bool position = false;  ///< These two say what is put back.
    bool rotation = false;

    void EarlyUpdate();

    static void describe(engine::TypeBuilder<FixJointCorrector>& type);

private:
    void whenStarted() override;

    Vec3 v_;
    Vec3 euler_;
};

}  // namespace quillon
