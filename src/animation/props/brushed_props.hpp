#pragma once

#include "foundation/core.hpp"

namespace quillon {

class ITBAnimation;

/// A plant or the like that reacts when a body passes sideways through its trigger.
class BrushedProp : public engine::Component {
private:
    /// The side is the prop's own, so a mirrored one bends the right way too.
    virtual void brush(bool towardRight) = 0;

    void whenTriggerEntered(engine::Collider& other) override;
};

/// Bends by the clips of a cut-out animation.
class PlayAnimOnTrigger : public BrushedProp {
public:
    int idleAnim = 0;
    int rightAnim = 0;
    int leftAnim = 0;
    float speed = 0.5f;

    Ref<ITBAnimation> anim() const;
    void playAnim(int clip);
    void addIdleToQueue();

    static void describe(engine::TypeBuilder<PlayAnimOnTrigger>& type);

private:
    void whenCreated() override { addIdleToQueue(); }
    void brush(bool towardRight) override { playAnim(towardRight ? rightAnim : leftAnim); }

    Ref<ITBAnimation> anim_;
};

/// Bends by the clips of a clip player.
class KXBendAnimation2D : public BrushedProp {
public:
    Ref<engine::ClipPlayer> anim;
    std::string defaultState;
    std::string rightBendState;
    std::string leftBendState;

    void playAnim(const std::string& state);
    static void describe(engine::TypeBuilder<KXBendAnimation2D>& type);

private:
    void brush(bool towardRight) override {
        playAnim(towardRight ? rightBendState : leftBendState);
    }
};

}  // namespace quillon
