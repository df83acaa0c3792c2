/*
 * Fades a sprite's colour evenly towards a target, starting from the colour it has when fired.
 */
#include "animation/sprites/change_sprite_color.hpp"

#include "animation/sprites/sprite.hpp"

namespace quillon {

ChangeSpriteColor::ChangeSpriteColor(float totalTime, Ref<NVSprite> sprite, Color targetColor)
    : AbstractAction(totalTime), sprite_(std::move(sprite)), targetColor_(targetColor) {}

void ChangeSpriteColor::fire() {
    if (sprite_) {
        dif_ = targetColor_ - sprite_->color;
        pureFire();
    }
}

void ChangeSpriteColor::Update(float, float progress) {
    if (sprite_) {
        // At progress 0 this is the starting colour, at 1 the target.
        sprite_->color = targetColor_ + dif_ * (progress - 1);
    } else {
        stop();
    }
}

}  // namespace quillon
