#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCharacter2;
class TBAnimation;

/// Shoots its tongue at a hero in reach, and drags him in.
class KXFrog : public engine::Component {
public:
    enum class State { idle, throwingTongue, draggingEmpty, draggingCharacter };

    Ref<TBAnimation> body;  ///< Clips 0 and 1 are idle, and 2 is the shot.
    Ref<TBAnimation> tongue;
    Ref<engine::Transform> tongueRoot;
    Vec2 catchTongueTipPos;  ///< From `tongueRoot`, unstretched.
    Callback<void(KXCharacter2&)> onCatchCharacter;

    State state() const { return state_; }

    static void describe(engine::TypeBuilder<KXFrog>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void whenTriggerStayed(engine::Collider& other) override;
    void playIdle();
    void stretchTongue();
    void drag();

    Ref<KXCharacter2> chr_;
    State state_ = State::idle;
    NVActionManager actionManager_;
    float time_ = 0.0f;
};

/// Places a frog.
class KXFrogSpawner : public WithDepth<KXModifierPos>, public KXSpawnerInterface {
public:
    void init(KXMap& map) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;
};

}  // namespace quillon
