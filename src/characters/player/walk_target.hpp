#pragma once

#include <vector>

#include "input/walk_command.hpp"

namespace quillon {

class KXCharacter2;
class NVFullEffect;

/// Marks the point that the hero was sent to, until he gets there.
class KXWalkTarget : public engine::Component {
public:
    enum class Anim { walkTarget, walkTargetOnAir, climbTarget, none = 255 };

    Ref<KXCharacter2> chr;

    /// False until its first frame, when it makes its markers.
    bool walkToTarget(const WalkArgs& command);

    static void describe(engine::TypeBuilder<KXWalkTarget>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    NVFullEffect& marker() const;
    void hide();

    std::vector<Ref<NVFullEffect>> anims_;
    Anim current_ = Anim::none;
};

}  // namespace quillon
