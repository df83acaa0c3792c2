/*
 * Places objects in space and in the tree. Local position, rotation and scale are what is stored;
 * world values are worked out through the parents, and the world matrix is cached until stale_ is
 * set. World setters convert into the parent's space and end in the local setters, which refuse
 * values that are not finite and call markMoved. Below a stale transform everything is stale:
 * marking goes down to the children, refreshing goes up to the parents first. Changes to the tree
 * go through siblings(), which picks the list that holds a transform.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core.hpp"
#include "engine/scene/notify.hpp"
#include "engine/scene/scene_state.hpp"

namespace engine {

namespace {

Vec3 reciprocal(Vec3 scale) {
    // An axis scaled to nothing gives 0 rather than infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
    const auto invert = [](float value) { return std::abs(value) > 1e-12f ? 1.0f / value : 0.0f; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

/// How a rotation looks from outside a parent with negative scales.
Quat mirrored(Quat rotation, Vec3 scale) {
    // For the scale (-2, 1, 1), flip is (-1, 1, 1): w and x stay, y and z change sign. Doing it
    // twice with the same signs gives the rotation back, which setRotation relies on.
    const Vec3 flip(sign(scale.x), sign(scale.y), sign(scale.z));
    return {rotation.w, rotation.x * flip.y * flip.z, rotation.y * flip.x * flip.z,
            rotation.z * flip.x * flip.y};
}

void notifyReparented(Transform& transform) {
    Notify::reparented(transform.object());
    for (int i = 0; i < transform.childCount(); ++i) {
        notifyReparented(transform.child(i));
    }
}

}  // namespace

Vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}

void Transform::setLocalPosition(Vec3 position) {
    // An unchanged value marks and notifies nothing. A NaN is unequal even to itself, so it gets
    // past the comparison and is refused by accepts.
    if (position != localPosition_ && accepts(isFinite(position), "position")) {
        localPosition_ = position;
        markMoved();
    }
}

void Transform::setLocalRotation(Quat rotation) {
    if (rotation == localRotation_) {
        return;
    }
    // One check covers all four components. Values so large that the square overflows are refused
    // too.
    const float lengthSquared = glm::dot(rotation, rotation);
    if (accepts(std::isfinite(lengthSquared), "rotation")) {
        // A rotation that is already of unit length is stored untouched, without fresh rounding.
        // One of squared length 4 is divided by 2.
        localRotation_ =
            std::abs(lengthSquared - 1.0f) < 1e-6f ? rotation : glm::normalize(rotation);
        markMoved();
    }
}

void Transform::setLocalScale(Vec3 scale) {
    if (scale != localScale_ && accepts(isFinite(scale), "scale")) {
        localScale_ = scale;
        markMoved();
    }
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(fromEuler(degrees));
}

Vec3 Transform::position() const {
    return localToWorld()[3];
}

Quat Transform::rotation() const {
    // Called to clear stale_ here and above, not for the matrix. While it is set, markMoved
    // returns at once, so a caller that reads only the rotation would hear of no further move.
    localToWorld();
    Quat rotation = localRotation_;
    for (const Transform* above = parent_; above; above = above->parent_) {
        rotation = above->localRotation_ * mirrored(rotation, above->localScale_);
    }
    return rotation;
}

Vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

Vec3 Transform::worldScale() const {
    localToWorld();
    Vec3 scale = localScale_;
    // A plain product per axis, which leaves the rotations between the levels out of account.
    for (const Transform* above = parent_; above; above = above->parent_) {
        scale *= above->localScale_;
    }
    return scale;
}

void Transform::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quat rotation) {
    // Undoes what rotation() does on the way up: first the parent's rotation is taken off, then
    // the mirroring by the signs of all scales above.
    setLocalRotation(
        parent_ ? mirrored(glm::conjugate(parent_->rotation()) * rotation, parent_->worldScale())
                : rotation);
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPosition2D(Vec2 position) {
    setPosition(toVec3(position, this->position().z));
}

void Transform::setLocalPosition2D(Vec2 position) {
    setLocalPosition(toVec3(position, localPosition_.z));
}

Vec3 Transform::right() const {
    return transformDirection({1.0f, 0.0f, 0.0f});
}

Vec3 Transform::up() const {
    return transformDirection({0.0f, 1.0f, 0.0f});
}

Vec3 Transform::forward() const {
    return transformDirection({0.0f, 0.0f, 1.0f});
}

void Transform::setRight(Vec3 direction) {
    setRotation(rotationBetween({1.0f, 0.0f, 0.0f}, direction));
}

void Transform::setUp(Vec3 direction) {
    setRotation(rotationBetween({0.0f, 1.0f, 0.0f}, direction));
}

void Transform::lookAt(Vec3 point, Vec3 up) {
    // From the point itself there is no direction to look in, so the rotation is kept.
    if (!approximately(point, position())) {
        setRotation(lookRotation(point - position(), up));
    }
}

const Mat4& Transform::localToWorld() const {
    if (stale_) {
        const Mat4 local = compose(localPosition_, localRotation_, localScale_);
        // The parent is refreshed first, so a transform that is not stale has no stale one above
        // it.
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        stale_ = false;
    }
    return localToWorld_;
}

Vec3 Transform::transformPoint(Vec3 point) const {
    return engine::transformPoint(localToWorld(), point);
}

Vec3 Transform::inverseTransformPoint(Vec3 point) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(point) : point;
    // Undone step by step instead of by inverting the matrix, which a scale of 0 would make
    // impossible. Without parent or rotation, at position 1 with scale 2, the point 5 becomes (5 -
    // 1) * 0.5 = 2.
    return glm::conjugate(localRotation_) * (inParent - localPosition_) * reciprocal(localScale_);
}

Vec3 Transform::transformVector(Vec3 vector) const {
    return engine::transformVector(localToWorld(), vector);
}

Vec3 Transform::inverseTransformVector(Vec3 vector) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformVector(vector) : vector;
    return glm::conjugate(localRotation_) * inParent * reciprocal(localScale_);
}

Vec3 Transform::transformDirection(Vec3 direction) const {
    // Goes by the rotation alone, so scales do not change the length of the direction.
    return rotation() * direction;
}

Vec3 Transform::inverseTransformDirection(Vec3 direction) const {
    return glm::conjugate(rotation()) * direction;
}

Transform& Transform::root() {
    return parent_ ? parent_->root() : *this;
}

void Transform::setParent(Transform* parent, Keep keep) {
    if (parent == parent_) {
        return;
    }
    // isUnder also holds for the transform itself, so it cannot become its own parent. Both checks
    // come before the first change, so a throw leaves the tree as it was.
    if (parent && parent->isUnder(*this)) {
        throw std::logic_error(object().path() + " cannot be put under itself");
    }
    // No parent counts as not being in a template, so a template's child cannot be made a root
    // either.
    if (object().isTemplate() != (parent && parent->object().isTemplate())) {
        throw std::logic_error(object().path() + " cannot move into or out of a template");
    }

    // Must be read while the old parent is in place. Reading also clears stale_, without which
    // markMoved below would return early and tell nobody.
    const Vec3 oldPosition = position();
    const Quat oldRotation = rotation();
    const Vec3 oldScale = worldScale();
    Transform* oldParent = parent_;

    detach();
    // siblings() goes by parent_: detach needs the old one to find the list to leave, and the next
    // line needs the new one.
    parent_ = parent;
    siblings()->push_back(this);
    markMoved();
    if (keep == Keep::World) {
        setPosition(oldPosition);
        setRotation(oldRotation);
        // A world scale of 6 under a parent of scale 3 becomes a local 2. On an axis where the
        // parent's scale is 0, it becomes 0.
        setLocalScale(parent ? oldScale * reciprocal(parent->worldScale()) : oldScale);
    }

    // Told only now, when the tree and the local values are final.
    notifyReparented(*this);
    object().refreshActivity();
    for (Transform* changed : {oldParent, parent}) {
        if (changed) {
            Notify::childrenChanged(changed->object());
        }
    }
}

bool Transform::isUnder(const Transform& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isUnder(ancestor));
}

Transform& Transform::child(int index) const {
    // An index out of range throws, and so does a negative one, as it turns into a huge unsigned
    // number.
    return *children_.at(index);
}

Ref<Transform> Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : children_) {
        if (child->name() == path.substr(0, slash)) {
            // Only the first child of a matching name is searched. For "a/b", a second child "a"
            // is not tried if the first has no "b".
            return slash == path.npos ? Ref(child) : child->find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Transform::setSiblingIndex(int index) {
    SlotVector<Transform*>* list = siblings();
    if (!list) {
        return;
    }
    std::erase(*list, this);
    // The list is one shorter by now. Of 4 siblings 3 are left, so an index of 9 is clamped to 3,
    // the end.
    list->insert(list->begin() + clamp(index, 0, static_cast<int>(list->size())), this);
    if (parent_) {
        Notify::childrenChanged(parent_->object());
    }
}

void Transform::moveToLastSibling() {
    setSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::describe(TypeBuilder<Transform>& type) {
    // The properties hold local values, with the rotation as Euler angles.
    type.property("position", &Transform::localPosition, &Transform::setLocalPosition)
        .property("rotation", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("scale", &Transform::localScale, &Transform::setLocalScale);
}

SlotVector<Transform*>* Transform::siblings() const {
    if (parent_) {
        return &parent_->children_;
    }
    // The root of a template is on no list, so callers must expect null.
    return object().isTemplate() ? nullptr : &shared<SceneState>().roots;
}

// Neither marks the transform as moved nor notifies anyone; that is left to the caller.
void Transform::detach() {
    if (SlotVector<Transform*>* list = siblings()) {
        std::erase(*list, this);
    }
    parent_ = nullptr;
}

void Transform::markMoved() {
    // Everything below a stale transform is stale too, and has been told.
    if (stale_) {
        return;
    }
    // Set before anyone is notified, so that a listener that reads the world matrix gets a new
    // one. That read clears the mark again, and the next move is told as well.
    stale_ = true;
    for (Transform* child : children_) {
        child->markMoved();
    }
    Notify::moved(object());
}

bool Transform::accepts(bool finite, const char* what) const {
    if (!finite) {
        log::error("{}: refused a {} that is not finite", object().path(), what);
    }
    return finite;
}

ENGINE_REGISTER(Transform);

}  // namespace engine
