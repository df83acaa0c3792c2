#pragma once

#include "level_objects/effects/full_effect_play_info.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Plays one pooled effect, and lets the wiring stop, pause, tint or end it. While the level
/// settles it plays nothing.
class KXMapEffect : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    enum class In { Play, Stop, Pause, PlayAt, Tint, HandBack };

    Ref<NVFullEffectCash> effectCash;
    int ID = 0;
    bool autoPlay = false;
    Color color = Color::neutral();
    float scale = 1.0f;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;

    /// The pool and the id together, so that data can give an effect's name.
    NVFullEffectPlayInfo playInfo() const { return {effectCash, ID}; }
    void setPlayInfo(NVFullEffectPlayInfo info);

    static void describe(engine::TypeBuilder<KXMapEffect>& type);

private:
    void whenDestroyed() override;

    bool hasActiveEffect() const;
    /// An effect that is still in play starts again where it is.
    void playAt(Vec3 position);

    Ref<engine::Transform> tr_;
    Ref<NVFullEffect> effect_;
};

/// Plays an effect again and again at random points of a box, while it is enabled.
class KXMapMultipleEffect : public WithDepth<KXModifierPos> {
public:
    NVFullEffectPlayInfo effect;
    Vec3 halfArea{2.5f, 2.5f, 0.5f};
    float period = 0.5f;

    void init(KXMap& /*map*/) override { effect.ensure(); }

    static void describe(engine::TypeBuilder<KXMapMultipleEffect>& type);

private:
    void whenEnabled() override { lastTime_ = engine::time::now(); }
    void eachFrame() override;

    float lastTime_ = 0.0f;
};

}  // namespace quillon
