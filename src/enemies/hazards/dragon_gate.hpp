#pragma once

#include "foundation/core.hpp"

namespace quillon {

class IAction;
class NVSprite;
class ToonBoomAnimation;

/// A dragon that blocks the way, except while something stands on its tail. Its template must have
/// `init` called once.
class KXDragonGateBody : public engine::Component {
public:
    enum class State { open, closed };
    enum Clip { closedClip, openingClip, openClip, closingClip };

    static constexpr float TRIGGER_ANIM_TIME = 0.1f;

    std::vector<Ref<ToonBoomAnimation>> anim;
    Ref<engine::Transform> doorColliderTr;
    Ref<NVSprite> tailSprite;

    void init();
    /// As of `init`: the tail does not change it.
    bool isOpen() const { return state_ == State::open; }

    static void describe(engine::TypeBuilder<KXDragonGateBody>& type);

private:
    void addTailSensor();
    void tailChanged(bool pressed, Vec3 restScale);

    State state_ = State::open;
    std::shared_ptr<IAction> lastAction_;
};

}  // namespace quillon
