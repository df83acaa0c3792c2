#pragma once

#include "logic/graph/slotful.hpp"

namespace quillon {

class KXMapObject;

/// A placed level object that is not a block. The level root initialises it once, after all blocks.
class KXMapModifier : public SlotfulComponent, public ISelectableSceneObject {
public:
    /// How an editor presents a class of modifiers.
    struct EditorProperties {
        std::string name;
        bool hasPositionandle = false;
        bool positionSnapToColliders = false;
        bool seperateRotationHandle = false;
        int priority = 0;
        std::string description;
        bool markable = false;
        int windowWidth = 250;
        bool hasParentField = false;
    };

    /// Modifiers further down the level's list have not had theirs yet.
    virtual void init(KXMap& /*map*/) {}

    /// Turns a placement that was authored relative to the node's own object into one in the
    /// level's space. It is what lets a level move an included template as a whole. Called once,
    /// before the blocks are initialised.
    virtual void settleIn(const KXMapElements& root);

    Vec3 getRealPosForEditor(const KXMapElements*) const override { return {}; }
    Quat getRotationForEditor(const KXMapElements*) const override { return {}; }
    void setRealPosFromEditor(const KXMapElements*, Vec3) override {}
    void setRotationFromEditor(const KXMapElements*, Quat) override {}

    /// The space in which the node is placed: the root's, or without one its own object's.
    virtual engine::Transform& getTransformForEditor(const KXMapElements* root) const;
    virtual void setTransformForEditor(const KXMapElements* /*root*/,
                                       engine::Transform* /*space*/) {}

    virtual std::string ToString() const { return typeInfo().name(); }

protected:
    /// Runs `change`, which gives the node another space, without moving the node in the world.
    void keepingWorldPlacement(const KXMapElements* root, engine::FunctionRef<void()> change);
};

/// A modifier with a position.
class KXModifierPos : public KXMapModifier {
public:
    Vec2 pos;

    /// Only some nodes have a depth.
    virtual float Z() const { return 0; }
    virtual void setZ(float /*z*/) {}
    Vec3 pos3() const { return engine::toVec3(pos, Z()); }
    void setPos3(Vec3 position);

    Vec3 getRealPosForEditor(const KXMapElements* root) const override;
    void setRealPosFromEditor(const KXMapElements* root, Vec3 position) override;

    static void describe(engine::TypeBuilder<KXModifierPos>& type);
};

/// A modifier with a position and a rotation.
class KXModifierPosRot : public KXModifierPos {
public:
    Quat rot;

    Quat getRotationForEditor(const KXMapElements* root) const override;
    void setRotationFromEditor(const KXMapElements* root, Quat rotation) override;

    /// Gives something that the node has made its local position and rotation.
    void place(engine::Transform& made) const;

    static void describe(engine::TypeBuilder<KXModifierPosRot>& type);
};

/// A modifier that may hang on a block, and so move with it.
class KXModifierObj : public KXModifierPosRot {
public:
    Ref<KXMapObject> parent;

    /// The node stays where it is in the world.
    void setParent(const KXMapElements* root, KXMapObject* block);
    /// Where the node puts what it makes: under its block, or else under the level root.
    engine::Transform& getParentTransfom(const KXMap& map) const;

    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    void setTransformForEditor(const KXMapElements* root, engine::Transform* space) override;

    static void describe(engine::TypeBuilder<KXModifierObj>& type);
};

/// A modifier that may hang on any transform.
class KXModifierWithTransform : public KXModifierPosRot {
public:
    Ref<engine::Transform> parent;

    /// The node stays where it is in the world.
    void setParent(const KXMapElements* root, engine::Transform* space);
    engine::Transform& getParentTransfom(const KXMap& map) const;

    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    void setTransformForEditor(const KXMapElements*, engine::Transform* space) override {
        parent = space;
    }

    static void describe(engine::TypeBuilder<KXModifierWithTransform>& type);
};

/// A modifier with an outline.
class KXPolygonModifier : public KXModifierObj {
public:
    std::vector<Vec2> points;  ///< Relative to `pos` and `rot`.

    /// Makes an object "trigger" with a collider of the outline.
    Ref<engine::PolygonCollider> generateTrigger(engine::Transform* under, int layer,
                                                 bool isTrigger) const;

    static void describe(engine::TypeBuilder<KXPolygonModifier>& type);
};

/// Gives one of the bases above a depth of its own, authored as `z`.
template <class Base>
class WithDepth : public Base {
public:
    float z = 0;

    float Z() const override { return z; }
    void setZ(float depth) override { z = depth; }

    static void describe(engine::TypeBuilder<WithDepth>& type) {
        type.template base<Base>().field("z", &WithDepth::z);
    }
};

/// Holds a place in a level's list of modifiers.
class NVModifierPlaceholder : public KXModifierPos {};

/// A node that can show an editor what it will make.
class KXSpawnerInterface {
public:
    /// May answer none.
    virtual Ref<engine::Transform> spawnObject(engine::Transform* parent) = 0;
    /// Unless overridden, moves and turns the preview to where the node is.
    virtual void updateSpawnedForEditor(engine::Transform& spawned);

protected:
    ~KXSpawnerInterface() = default;
};

}  // namespace quillon
