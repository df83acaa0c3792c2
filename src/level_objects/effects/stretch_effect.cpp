/*
 * Stretches an object by parenting it to a helper transform that is kept midway between two
 * anchors, turned along the line joining them and scaled by their distance. References arrive
 * through input ports, and each frame either waits for them, takes hold of the object once, or
 * updates the helper.
 */
#include "level_objects/effects/stretch_effect.hpp"

#include "game/level/map.hpp"

namespace quillon {

void KXMapTransformStretchEffect::describe(engine::TypeBuilder<KXMapTransformStretchEffect>& type) {
    type.base<KXModifierPos>()
        .field("anchors", &KXMapTransformStretchEffect::anchors)
        .field("trToStretch", &KXMapTransformStretchEffect::trToStretch)
        .field("modes", &KXMapTransformStretchEffect::modes)
        .field("upVector", &KXMapTransformStretchEffect::upVector);
}
ENGINE_REGISTER(KXMapTransformStretchEffect);

void KXMapTransformStretchEffect::init(KXMap& map) {
    middleTransform_ = engine::createObject("stretch parent", map.tr)->transform();
}

Value KXMapTransformStretchEffect::handleInput(int port, const Value& payload) {
    const In input{port};
    // Any port other than Stretched and SecondAnchor fills the first anchor.
    Ref<engine::Transform>& slot =
        input == In::Stretched ? trToStretch : anchors[input == In::SecondAnchor ? 1 : 0];
    slot = payload.asObject<engine::Transform>();
    return {};
}

void KXMapTransformStretchEffect::eachFrame() {
    if (!anchors[0] || !anchors[1] || !middleTransform_) {
        return;
    }
    if (initialized_) {
        updatePivot();
    } else if (trToStretch) {
        takeHold();
    }
}

void KXMapTransformStretchEffect::takeHold() {
    updatePivot();
    // The first pass ran with a normalizer of 1, so its scale is the raw one. At length 4 the z
    // factor becomes 0.25: the object keeps its size at 4 and doubles at 8.
    scaleNormalazer_ = 1.0f / middleTransform_->localScale();
    // Must precede setParent(), so that the object is attached at neutral scale.
    middleTransform_->setLocalScale(Vec3(1.0f));
    trToStretch->setParent(middleTransform_);
    initialized_ = true;
}

void KXMapTransformStretchEffect::updatePivot() {
    const Vec3 first = anchors[0]->position();
    const Vec3 second = anchors[1]->position();
    const float length = glm::distance(first, second);
    // Coinciding anchors give no direction to look along and would divide by zero below, so the
    // last pose stays.
    if (length == 0.0f) {
        return;
    }
    // In BalanceScale, going from length 4 to 8 halves the thickness while the length doubles.
    const float thickness = modes == Mode::BalanceScale ? 1.0f / length : 1.0f;
    middleTransform_->setLocalPosition((first + second) / 2.0f);
    middleTransform_->setLocalRotation(engine::lookRotation(first - second, upVector));
    middleTransform_->setLocalScale(Vec3(thickness, thickness, length) * scaleNormalazer_);
}

}  // namespace quillon
