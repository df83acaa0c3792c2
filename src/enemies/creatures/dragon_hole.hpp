#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCharacter2;
class TBAnimation;

/// Comes out of its hole in a fixed rhythm. While it is out, it eats the hero and kills mushrooms.
class KXDragonHoleBody : public engine::Component {
public:
    enum class State { outSide, inside, chewingCharacter };

    static constexpr float ANIM_SPEED = 0.325f;

    Ref<TBAnimation> anim;
    std::vector<int> loopAnims;
    int closeAnim = 0;
    int openAnim = 0;
    int catchAnim = 0;
    int chewAnim = 0;
    float time = 0.0f;  ///< Left of the present state.
    Rect colliderArea;

    State state() const { return state_; }

    static void describe(engine::TypeBuilder<KXDragonHoleBody>& type);

private:
    void whenStarted() override;
    void eachFrame() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void addMask();
    void playLoopClip();
    void goInside();
    void goOutside();
    void eat(KXCharacter2& hero);

    Ref<engine::BoxCollider> col_;
    int lastLoopIndex_ = 10000;
    State state_ = State::outSide;
};

/// Places a dragon hole.
class KXDragonHoleSpawner : public KXModifierPosRot {
public:
    Ref<KXDragonHoleBody> body;
    bool flipped = false;
    float initialOpenTime = 0.0f;

    void init(KXMap& map) override;
    /// Just in front of the ground that it hides in.
    float Z() const override { return -0.03f; }

    static void describe(engine::TypeBuilder<KXDragonHoleSpawner>& type);
};

}  // namespace quillon
