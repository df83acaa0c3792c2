#pragma once

#include "animation/cutout/node_links.hpp"
#include "foundation/core.hpp"
#include "input/input.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {

class Button4;
class KXMap;
class NVFullEffect;
class TBAnimationController;

/// Stops the game and shows off a weapon or shield that was just picked up, until a tap or a key.
class KXItemTakeMenu : public engine::Component {
public:
    /// Above the HUD's, so that the press that puts the item away does not pause as well; below the
    /// popup's, which may still ask something over it.
    static constexpr int inputPriority = 1;

    Ref<TBAnimationController> animController;
    Vec3 cameraPositionOffset;
    float startDelay = 0.0f;
    Ref<engine::SpriteRenderer> sprite;  ///< Stays hidden, and lends its material.
    Ref<Button4> button;
    TBNodeList itemParentNode;  ///< The first node carries the picture.
    Ref<NVFullEffect> clickEffect;
    Ref<NVFullEffect> normalEffect;

    /// `onDismissed` is called as it starts to leave.
    void showItem(KXMap& map, ItemType type, int id, Callback<> onDismissed);
    bool enterAnimFinished() const { return leftTime_ < 0.0f; }

    static void describe(engine::TypeBuilder<KXItemTakeMenu>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void whenDestroyed() override;

    void show();
    void dismiss();
    void advanceAnimation();
    void placeAtCamera();
    void drawItem();

    bool dismissing_ = false;
    bool posed_ = false;
    float leftTime_ = 0.0f;  ///< Of the present animation.
    Ref<engine::Mesh> mesh_;
    Callback<> onFinish_;
    KXInput input_;
};

}  // namespace quillon
