#pragma once

#include "level_objects/effects/full_effect_play_info.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class TBAnimationController;

/// A solid prop that can be broken. Its template wires `fireAnim` to whatever breaks it.
class KXBreakable : public engine::Component {
public:
    /// One of its looks.
    struct Properties {
        Rect collider;
        int poseAnim = 0;
        int poseAnimGroup = -1;  ///< When set, it plays this in place of the pose.
        int breakeAnimGroup = 0;

        static void describe(engine::TypeBuilder<Properties>& type);
    };

    Ref<TBAnimationController> anim;
    std::vector<Properties> propertyGroups;
    int selectedProperty = 0;
    Ref<engine::BoxCollider> col;  ///< Made when it starts.
    NVFullEffectPlayInfo onBreakeEffect;
    Callback<> onBreak;

    engine::Transform& tr() const;
    /// Breaks it: it falls apart, fades and is destroyed.
    void fireAnim();

    static void describe(engine::TypeBuilder<KXBreakable>& type);

private:
    void whenStarted() override;
    void fadeOut(float seconds);
};

/// Places a breakable.
class KXBreakableSpawner : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    enum class In { Show, Hide, SetColor };
    enum class Out { Broke };

    Ref<KXBreakable> breakableRes;
    Ref<KXBreakable> obj;
    int propertyGroupIndex = 0;
    float scale = 1.5f;
    Color color = Color::neutral();

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXBreakableSpawner>& type);

private:
    void dress(KXBreakable& breakable) const;
};

}  // namespace quillon
