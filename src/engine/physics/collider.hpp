#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.hpp"
#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"

namespace engine {

namespace physics::detail {
class Shape;
struct Frame;
struct Outline;
}  // namespace physics::detail

/// Of a collider with no material.
inline constexpr float defaultFriction = 0.4f;

/// How a surface grips and bounces. Two surfaces use the geometric mean of their frictions, and
/// the greater bounciness.
class PhysicsMaterial : public Asset {
public:
    float friction = defaultFriction;
    float bounciness = 0.0f;

    static void describe(TypeBuilder<PhysicsMaterial>& type);
};

/// An area in the 2D world, which follows its transform, mirroring and all. It belongs to the
/// nearest body at or above it, and otherwise stands still. Colliders of one body never meet.
///
/// Enter, stay and exit come once for each pair of colliders, after the solve, to the objects of
/// both and of their bodies. The first stay follows the enter in the same step. Switching either
/// off gives an exit in the next step, to inactive objects too; destroying one gives none.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Ref<Body> body() const;

    /// A trigger blocks nothing, and reports every collider that overlaps it.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Local.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    Ref<PhysicsMaterial> material() const { return material_; }
    void setMaterial(Ref<PhysicsMaterial> material);

    /// False while it is switched off.
    bool contains(Vec2 point) const;
    /// In the world, flat, at the object's z.
    Bounds bounds() const;
    /// Whether it touched or overlapped `other` in the last step.
    bool isTouching(const Collider& other) const;

    /// See `physics::ignoreCollision`, which does this for both.
    void setIgnoring(Collider& other, bool ignore);
    bool ignores(const Collider& other) const;

    static void describe(TypeBuilder<Collider>& type);

protected:
    void reshape();
    void whenEnabled() override;

private:
    friend class physics::detail::Shape;

    /// Its area about the origin, before the offset.
    virtual physics::detail::Outline outline() const = 0;
    physics::detail::Outline outlineIn(const physics::detail::Frame& frame) const;

    void whenDisabled() override;
    void whenMoved() override;
    void whenReparented() override;
    void whenLayerChanged() override;

    std::unique_ptr<physics::detail::Shape> shape_;
    std::vector<Ref<Collider>> ignored_;
    Ref<PhysicsMaterial> material_;
    Vec2 offset_;
    bool trigger_ = false;
};

/// A rectangle. Added in code beside a sprite renderer, it starts at the sprite's size.
class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    static void describe(TypeBuilder<BoxCollider>& type);

private:
    physics::detail::Outline outline() const override;
    void whenCreated() override;

    Vec2 size_{1.0f};
    bool sized_ = false;
};

/// A disc, scaled by the greater of its object's x and y scale.
class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void describe(TypeBuilder<CircleCollider>& type);

private:
    physics::detail::Outline outline() const override;

    float radius_ = 0.5f;
};

/// The union of any number of closed paths, concave or not, of either winding. A path with no area
/// adds nothing. Authored with `points` for one path, or `paths` for several.
class PolygonCollider : public Collider {
public:
    using Path = std::vector<Vec2>;

    const std::vector<Path>& paths() const { return paths_; }
    void setPaths(std::vector<Path> paths);
    /// The first path.
    Path points() const;
    /// Makes this the only path.
    void setPoints(Path points);

    static void describe(TypeBuilder<PolygonCollider>& type);

private:
    physics::detail::Outline outline() const override;

    std::vector<Path> paths_;
};

}  // namespace engine
