#pragma once

#include "logic/graph/modifiers.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class TBAnimationController;

/// A level node that places an animated prop, and lets the wiring play, flip, tint and attach it.
class KXAnimatingObject : public WithDepth<KXModifierObj>,
                          public KXSpawnerInterface,
                          public IColorful {
public:
    /// Every other port plays a group, from `FirstGroup` on.
    enum class In { SetZ, Flip, NextOneTime, FirstGroup, Attach = 1027, Tint, Pose };
    /// Both are fired when the copy is made.
    enum class Out { Transform, Body };

    Ref<TBAnimationController> animationRes;
    Ref<TBAnimationController> body;  ///< The copy.
    bool initialyFlipped = false;
    bool resetOnPlay = false;  ///< A group's port restarts it when it is already current.
    int initialGroup = 0;
    float scale = 1.0f;
    Color color = Color::neutral();
    bool nextOneTime = false;

    static void flip(engine::Transform& flipped);
    static void setFlipped(bool mirrored, engine::Transform& flipped);

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Color getColor() const override { return color; }
    void setColor(Color tint) override;

    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;
    Value triggerOutputForEditor(int port) override;

    static void describe(engine::TypeBuilder<KXAnimatingObject>& type);

private:
    void ensureInit(engine::Transform* mapParent, engine::Transform* under,
                    engine::Body* parentBody);
    Ref<TBAnimationController> instantiate(engine::Transform* mapParent, engine::Transform* under,
                                           engine::Body* parentBody) const;
    Ref<engine::Body> kinematicBody() const;
    void attachTo(engine::Transform& target);
    void playGroup(int group);
};

/// A level node whose ports pull the triggers of an animator.
class NVCompoundAnimator : public KXModifierPos {
public:
    std::vector<std::string> triggers;
    Ref<engine::Animator> animator;  ///< That of its own object, unless set.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVCompoundAnimator>& type);
};

}  // namespace quillon
