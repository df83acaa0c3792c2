/*
 * Moves a character's shown colour towards its own colour times the light of the regions it
 * touches. On start it looks up the regions for its root and places a tracker box. Each frame
 * moves the box, whose reports change the touched areas, and then takes one step towards the
 * target. Without regions the component disables itself in its frame step.
 */
#include "physics/regions/character_color.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "physics/regions/light_regions.hpp"

namespace quillon::Norvak::CollisionDetection {

void Light2DCharacterColor::setColor(Color color) {
    color_ = color;
    if (regions_) {
        setDirty();
    } else {
        // No frame step will follow to apply it, so it is shown at once.
        character->animController().setColor(color * Color::neutral());
    }
}

void Light2DCharacterColor::setColorImmediately(Color color) {
    character->animController().setColor(color * RegionColor());
}

Color Light2DCharacterColor::RegionColor() const {
    return regions_ ? regions_->colorOf(touchingLayers_.layers()) : Color::neutral();
}

void Light2DCharacterColor::handleCollision(const CollisionDetection2D::Collision& collision) {
    // Any exit follows an enter, which has set this for good.
    if (touchingLayers_.update(collision)) {
        layerChanged();
    }
}

void Light2DCharacterColor::whenCreated() {
    if (!character) {
        character = component<NVWalkingGameCharacter>();
    }
}

void Light2DCharacterColor::whenStarted() {
    regions_ = Light2DRegions::tryGetLightRegionsForTransform(character->tr());
    if (regions_) {
        // The size is made positive, as a negative one would turn the box inside out. Overlaps are
        // reported during this call, before the pointer is set.
        tracker_ = &regions_->newTracker(glm::abs(character->size()), character->center(), *this);
    }
}

void Light2DCharacterColor::eachFrame() {
    if (!regions_) {
        setEnabled(false);
        return;
    }
    regions_->detection->updatePos(*tracker_, character->center(), glm::abs(character->size()));
    if (needUpdateColor_) {
        approachTargetColor();
    }
}

void Light2DCharacterColor::approachTargetColor() {
    NVAnimationController& animation = character->animController();
    const Color shown = animation.Color();
    const Color target = RegionColor() * color_;
    const Color gap = target - shown;
    const float distance = glm::length(Vec4(gap.r, gap.g, gap.b, gap.a));
    const float step = COLOR_VELOCITY * engine::time::delta();
    // A gap of 0.5 with a step of 0.04 closes by 0.08 of itself. The first case also covers a zero
    // gap, which would otherwise divide by zero.
    animation.setColor(distance <= step ? target : shown + gap * (step / distance));
}

void Light2DCharacterColor::describe(engine::TypeBuilder<Light2DCharacterColor>& type) {
    type.field("character", &Light2DCharacterColor::character)
        .field("_color", &Light2DCharacterColor::color_);
}
ENGINE_REGISTER(Light2DCharacterColor);

}  // namespace quillon::Norvak::CollisionDetection
