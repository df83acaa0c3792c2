#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

class NVSprite;

/// A tween of a sprite's colour. It stops quietly when the sprite is gone.
class ChangeSpriteColor : public AbstractAction {
public:
    ChangeSpriteColor(float totalTime, Ref<NVSprite> sprite, Color targetColor);

    void fire() override;

private:
    void Update(float deltaTime, float progress) override;

    Ref<NVSprite> sprite_;
    Color targetColor_;
    Color dif_;
};

}  // namespace quillon
