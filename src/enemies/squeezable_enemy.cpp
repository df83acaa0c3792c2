/*
 * Builds trigger zones as child objects and passes requests for the animated transform and
 * animation on to the controller. The InitTrigger overloads share makeTrigger for the child, its
 * layer and its trigger flag, then set a size that offsets the parent's scale. Tr and anim need
 * the controller to be set first.
 */
#include "enemies/squeezable_enemy.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"

namespace quillon {

namespace {

template <class Shape>
Ref<Shape> makeTrigger(engine::Transform& parent, Vec3 localPosition) {
    const Ref<engine::SceneObject> zone = engine::createObject("trigger", &parent);
    zone->transform().setLocalPosition(localPosition);
    zone->setLayer(layers::triggers);
    const Ref<Shape> shape = zone->addComponent<Shape>();
    shape->setTrigger(true);
    return shape;
}

}  // namespace

Ref<engine::CircleCollider> KXSqueezableEnemy::InitTrigger(engine::Transform& parent, float radius,
                                                           Vec3 localPosition) {
    const auto circle = makeTrigger<engine::CircleCollider>(parent, localPosition);
    // The child inherits the parent's scale, so the radius is divided by it beforehand: 3 under a
    // scale of 2 is stored as 1.5. The scale must not be zero, and scaling further up the
    // hierarchy is not offset.
    circle->setRadius(radius / parent.localScale().y);
    return circle;
}

Ref<engine::BoxCollider> KXSqueezableEnemy::InitTrigger(engine::Transform& parent, float width,
                                                        float height, Vec3 localPosition) {
    const auto box = makeTrigger<engine::BoxCollider>(parent, localPosition);
    box->setSize(Vec2(width, height) / Vec2(parent.localScale()));
    return box;
}

Ref<engine::CircleCollider> KXSqueezableEnemy::initTrigger(float radius) const {
    return InitTrigger(transform(), radius, {});
}

Ref<engine::Transform> KXSqueezableEnemy::Tr() const {
    return controller->Tr();
}

Ref<ITBAnimation> KXSqueezableEnemy::anim() const {
    return controller->anim();
}

void KXSqueezableEnemy::describe(engine::TypeBuilder<KXSqueezableEnemy>& type) {
    type.field("rb", &KXSqueezableEnemy::rb)
        .field("col", &KXSqueezableEnemy::col)
        .field("controller", &KXSqueezableEnemy::controller);
}

}  // namespace quillon
