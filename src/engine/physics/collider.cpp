/*
 * Describes box, circle and polygon colliders as outlines and keeps the `Shape` that stands for
 * each in the physics world up to date. A shape exists only from `whenEnabled` to `whenDisabled`;
 * setters store their value and, if there is a shape, mark it as outdated. Each subclass supplies
 * a local `outline`, which `outlineIn` shifts by the offset and places in a frame. `contains` and
 * `isTouching` depend on the shape and answer false without one, whereas `bounds` works from the
 * outline alone.
 */
#include "engine/physics/collider.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/detail/pose.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

using namespace physics::detail;

void PhysicsMaterial::describe(TypeBuilder<PhysicsMaterial>& type) {
    type.field("friction", &PhysicsMaterial::friction)
        .field("bounciness", &PhysicsMaterial::bounciness);
}
ENGINE_REGISTER(PhysicsMaterial);

Collider::Collider() = default;
Collider::~Collider() = default;

// Searches from the collider's own object upwards, so the nearest body wins: one on the same
// object comes before one on a parent. Null when there is none up to the root.
Ref<Body> Collider::body() const {
    // Asked at every step of every walker; a body has no kinds, so its exact type tells it.
    for (const Transform* at = &transform(); at; at = at->parent()) {
        for (Component* component : at->object().allComponents()) {
            if (typeid(*component) == typeid(Body)) {
                return static_cast<Body*>(component);
            }
        }
    }
    return nullptr;
}

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    reshape();
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    reshape();
}

void Collider::setMaterial(Ref<PhysicsMaterial> material) {
    // Friction and bounciness leave the outline alone, so only the fixtures are invalidated, and
    // only when the material is really another one.
    if (std::exchange(material_, material) != material && shape_) {
        shape_->invalidateFixtures();
    }
}

bool Collider::contains(Vec2 point) const {
    if (!shape_) {
        return false;
    }
    // Has to come before the tests below, which read the state it brings up to date. The extent is
    // then a cheap test, with the point as a box of no size, that spares most calls the exact one.
    World::shared()->flush();
    return shape_->present() && shape_->extent.meets({point, point}) &&
           shape_->inWorld().contains(point);
}

// Both corners get the object's own z, so the box has no depth.
Bounds Collider::bounds() const {
    const Extent extent = outlineIn(frameWithin(*this, {})).extent();
    const float z = transform().position().z;
    return Bounds::fromCorners(toVec3(extent.min, z), toVec3(extent.max, z));
}

bool Collider::isTouching(const Collider& other) const {
    // A pair may be known without touching, so finding one is not enough.
    const Pair* pair = shape_ && other.shape_ ? Pairs::find(*shape_, *other.shape_) : nullptr;
    return pair && pair->touching;
}

void Collider::setIgnoring(Collider& other, bool ignore) {
    // Drops references to colliders that are gone, and `other` as well. That ends the ignoring
    // when `ignore` is false, and keeps `other` from being listed twice when it is true.
    std::erase_if(ignored_, [&](const Ref<Collider>& known) { return !known || known == &other; });
    if (ignore) {
        ignored_.emplace_back(other);
    }
    if (shape_) {
        shape_->refilter();
    }
}

// Looks at this collider's own list only; `other` may ignore this one without it showing here.
bool Collider::ignores(const Collider& other) const {
    return std::ranges::any_of(ignored_, [&](const Collider* known) { return known == &other; });
}

void Collider::reshape() {
    if (shape_) {
        shape_->invalidate();
    }
}

// The offset is added before the frame is applied, so it turns and scales with the object. A disc
// stays round and takes the longer axis: with axes of length 2 and 3, a radius of 0.5 becomes 1.5.
Outline Collider::outlineIn(const Frame& frame) const {
    Outline placed = outline();
    placed.center = frame(offset_);
    placed.radius *= std::max(glm::length(frame.right), glm::length(frame.up));
    for (Loop& loop : placed.loops) {
        for (Vec2& point : loop) {
            point = frame(point + offset_);
        }
    }
    return placed;
}

void Collider::whenEnabled() {
    // Built from the collider as it is now, so settings changed while it was disabled are not
    // lost.
    shape_ = std::make_unique<Shape>(*this);
}

void Collider::whenDisabled() {
    shape_.reset();
}

void Collider::whenMoved() {
    if (shape_) {
        shape_->transformChanged();
    }
}

// Another parent can mean another body, as `body` searches upwards.
void Collider::whenReparented() {
    reshape();
}

void Collider::whenLayerChanged() {
    reshape();
}

void Collider::describe(TypeBuilder<Collider>& type) {
    type.property("trigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("offset", &Collider::offset, &Collider::setOffset)
        .property("material", &Collider::material, &Collider::setMaterial)
        .method("setTrigger", &Collider::setTrigger);
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    // Tells `whenCreated` that a size was chosen, so that the sprite does not replace it.
    sized_ = true;
    reshape();
}

Outline BoxCollider::outline() const {
    const Vec2 half = size_ / 2.0f;
    // The corners run counter-clockwise from the lower left: a size of (4, 2) gives (-2, -1), (2,
    // -1), (2, 1) and (-2, 1).
    return {{{-half, {half.x, -half.y}, half, {-half.x, half.y}}}};
}

// A box that nobody has sized takes the size and centre of the sprite on its object. Without a
// renderer or a sprite it keeps the values it has.
void BoxCollider::whenCreated() {
    const Ref<SpriteRenderer> renderer = sized_ ? nullptr : component<SpriteRenderer>();
    if (renderer && renderer->sprite) {
        const Bounds picture = renderer->sprite->bounds();
        setSize(picture.size);
        setOffset(picture.center);
    }
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.base<Collider>().property("size", &BoxCollider::size, &BoxCollider::setSize);
}
ENGINE_REGISTER(BoxCollider);

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    reshape();
}

Outline CircleCollider::outline() const {
    // A negative radius gives the same disc as a positive one.
    return Outline::disc({}, std::abs(radius_));
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& type) {
    type.base<Collider>().property("radius", &CircleCollider::radius, &CircleCollider::setRadius);
}
ENGINE_REGISTER(CircleCollider);

void PolygonCollider::setPaths(std::vector<Path> paths) {
    paths_ = std::move(paths);
    reshape();
}

PolygonCollider::Path PolygonCollider::points() const {
    return paths_.empty() ? Path() : paths_.front();
}

// Replaces all paths, not just the first one that `points` returns.
void PolygonCollider::setPoints(Path points) {
    setPaths({std::move(points)});
}

Outline PolygonCollider::outline() const {
    Outline outline{paths_};
    // Fewer than three points enclose no area. They are left out of the outline only, so `paths`
    // still returns them.
    std::erase_if(outline.loops, [](const Loop& loop) { return loop.size() < 3; });
    return outline;
}

// Both names write the same list, so the one set last holds.
void PolygonCollider::describe(TypeBuilder<PolygonCollider>& type) {
    type.base<Collider>()
        .property("points", &PolygonCollider::points, &PolygonCollider::setPoints)
        .property("paths", &PolygonCollider::paths, &PolygonCollider::setPaths);
}
ENGINE_REGISTER(PolygonCollider);

}  // namespace engine
