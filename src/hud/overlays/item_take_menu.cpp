/*
 * Presents a picked-up item in front of the camera while game time is stopped. showItem() prepares
 * the picture and waits out the delay, then show() starts the entry animation and stops time. From
 * then on eachFrame() steps the animation, the picture and the countdown on unscaled time. A click
 * or key reaches dismiss(), which starts the leaving animation; when that has run out the object
 * destroys itself, and only its destruction gives time back.
 */
#include "hud/overlays/item_take_menu.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/items/weapon_data.hpp"
#include "engine/render/drawing.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "foundation/time_scale.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "input/touch/button.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/effects/full_effect.hpp"

namespace quillon {

namespace {

constexpr int enterGroup = 1;
constexpr int leaveGroup = 2;
constexpr float itemDepth = -0.2f;  ///< In front of the animation.

}  // namespace

void KXItemTakeMenu::whenCreated() {
    // Stays disabled until show(), and dismiss() ignores clicks while it is.
    setEnabled(false);
    button->onClick.add(bind(&KXItemTakeMenu::dismiss));
    itemParentNode.ensure();
    sprite->setEnabled(false);
    clickEffect->Stop();
    normalEffect->Stop();
}

void KXItemTakeMenu::showItem(KXMap& map, ItemType type, int id, Callback<> onDismissed) {
    transform().setParent(&map.transform());
    onFinish_ = std::move(onDismissed);
    sprite->sprite = ResourceCash::Cash::Quillon_menu_templates__weapon_data_asset_KXWeaponData()
                         ->getItemInfo(type, id)
                         .logo;
    // The quad is built once with the sprite's colour in it; drawItem() reuses it every frame,
    // since the sprite renderer itself is disabled.
    mesh_ = engine::createAsset<engine::Mesh>();
    mesh_->addQuad(sprite->sprite->localRect(), sprite->sprite->uvRect(), sprite->color);

    object().setActive(false);
    WaitSec::ExecureDelayed(startDelay, bind(&KXItemTakeMenu::show));
}

void KXItemTakeMenu::show() {
    placeAtCamera();
    object().setActive(true);
    // The play time is read after the animation is started, because it is that of the current
    // animations.
    animController->PlayOneTime(enterGroup);
    leftTime_ = animController->getCurrentAnimsPlayTime();
    setEnabled(true);
    // advanceAnimation() steps this animation by hand, as time is about to stop.
    itemParentNode.anim->setEnabled(false);
    TimeScaleManager::SetTimeScale(KXTimeLevel::WeaponTakeMenu, 0.0f);
    // Held until it is gone: the HUD reads the same press later in the frame.
    input_.setPriority(inputPriority);
}

void KXItemTakeMenu::eachFrame() {
    placeAtCamera();
    advanceAnimation();
    // Read before the countdown moves, so that the effects resume just once, in the frame that
    // crosses zero: 0.01 left and a step of 0.016 give -0.006.
    const bool wasOver = enterAnimFinished();
    leftTime_ -= engine::time::unscaledDelta();

    if (dismissing_ && leftTime_ < 0.0f) {
        engine::destroy(object());
    } else if (!dismissing_ && !wasOver && enterAnimFinished()) {
        clickEffect->Resume();
        normalEffect->Resume();
    }
    // A key in the very frame of destruction does nothing, because dismissing_ is still set.
    if (input_.PressAnyKey()) {
        dismiss();
    }
}

void KXItemTakeMenu::advanceAnimation() {
    // Coming into view wakes it, and it would then follow the stopped game clock.
    TBAnimation& animation = *itemParentNode.anim;
    animation.setEnabled(false);
    const float seconds = engine::time::unscaledDelta();
    // A negative frame means there is no pose to apply. The picture is not drawn until a first
    // pose has been applied, and from then on it is drawn every frame, with or without a new pose.
    if (const PoseInfo pose = animation.remoteUpdate(seconds, 0); pose.frame >= 0.0f) {
        animation.updateRealTime(pose.frame, seconds, pose.noInterpolate);
        posed_ = true;
    }
    if (posed_) {
        drawItem();
    }
}

// Repeated every frame so that the menu follows the camera; the offset is in the camera's own
// space.
void KXItemTakeMenu::placeAtCamera() {
    const engine::Transform& camera = KXCamera::Shared()->Tr();
    transform().setRotation(camera.rotation());
    transform().setPosition(camera.transformPoint(cameraPositionOffset));
}

void KXItemTakeMenu::drawItem() {
    Mat4 onNode = itemParentNode[0]->mat;
    // Replaces the depth the node was animated to, and keeps its sideways and vertical place.
    onNode[3].z = itemDepth;
    const Ref<engine::Material> own = sprite->sharedMaterial();
    engine::drawing::drawMesh(
        {.mesh = mesh_,
         .matrix = itemParentNode.anim->transform().localToWorld() * onNode,
         .material = own ? own : engine::Material::sharedFor(engine::shaders::overlay),
         .layer = layer(),
         .values = sprite->values,
         .texture = sprite->sprite->texture,
         .sortingOrder = sprite->sortingOrder});
}

// Clicks and keys both end here, and presses before the entry animation is over are dropped.
// dismissing_ is set before onFinish_ runs, so the callback comes at most once. Game time is still
// stopped when it is called.
void KXItemTakeMenu::dismiss() {
    if (!enabled() || dismissing_ || !enterAnimFinished()) {
        return;
    }
    dismissing_ = true;
    animController->PlayOneTime(leaveGroup);
    leftTime_ = animController->getCurrentAnimsPlayTime() - 1.5f * engine::time::delta();
    onFinish_();
    clickEffect->Resume();
    normalEffect->Stop();
}

// Undoes what show() took, the input priority and the time level, however the menu comes to be
// destroyed.
void KXItemTakeMenu::whenDestroyed() {
    input_.setToMinPriority();
    TimeScaleManager::SetTimeScale(KXTimeLevel::WeaponTakeMenu, TimeScaleManager::MAX_TIME_SCALE);
}

void KXItemTakeMenu::describe(engine::TypeBuilder<KXItemTakeMenu>& type) {
    type.field("animController", &KXItemTakeMenu::animController)
        .field("cameraPositionOffset", &KXItemTakeMenu::cameraPositionOffset)
        .field("startDelay", &KXItemTakeMenu::startDelay)
        .field("sprite", &KXItemTakeMenu::sprite)
        .field("button", &KXItemTakeMenu::button)
        .field("itemParentNode", &KXItemTakeMenu::itemParentNode)
        .field("clickEffect", &KXItemTakeMenu::clickEffect)
        .field("normalEffect", &KXItemTakeMenu::normalEffect);
}
ENGINE_REGISTER(KXItemTakeMenu);

}  // namespace quillon
