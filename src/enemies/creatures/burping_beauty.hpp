#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCharacter2;
class TBAnimationController;

/// The creature that swallows the hero at a dream gate.
class KXBlurpingBeautyBody : public engine::Component {
public:
    enum class State { idle, Burping };

    Ref<TBAnimationController> controller;
    State _state = State::idle;
    Callback<void(KXCharacter2&)> burped;

    static void describe(engine::TypeBuilder<KXBlurpingBeautyBody>& type);

private:
    void whenCreated() override;
    void whenTriggerEntered(engine::Collider& other) override;
};

/// A dream gate: sends the hero whom its creature swallows into a sublevel.
class KXBlurpingBeauty : public KXModifierPos, public KXSpawnerInterface {
public:
    /// With the node itself.
    enum class Out { Burp };

    Ref<KXBlurpingBeautyBody> body;
    bool noBody = false;
    bool flipped = false;
    int level = 0;  ///< The sublevel's index.
    bool hasSuccessPos = false;
    float normalSpawnOffset = 5.0f;
    bool breakeDreamworldAchievement = true;
    bool useless = false;  ///< It lets him go again, and leads nowhere.
    Vec2 successSpawnPos;  ///< From `pos`.

    /// Where the hero comes back, in the level's space.
    Vec2 normalSpawnPos() const;
    Vec2 SuccessSpawnPos() const;

    void init(KXMap& map) override;
    /// Any port opens the sublevel.
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXBlurpingBeauty>& type);

private:
    void swallowed(KXCharacter2& hero);
    void burp(KXCharacter2* hero);
    void letGo();

    Ref<KXMap> mRMap_;
};

}  // namespace quillon
