/*
 * Shows a strip of coin images and flies a newly taken coin or dream badge into its slot. Both
 * entry points call `prepareAnim`, set up the images and start `doBadgeFloatAnim`; `arrive` then
 * fills the slot, and after `displayTime` the strip fades out and deactivates itself. `action_`
 * holds the current stage, so a new pickup can interrupt at any point, and `onBadgeArrive_` holds
 * the removal of the flyer. `prepare` has to run first, since the timers belong to the HUD's
 * action manager.
 */
#include "hud/in_level/hard_coin_strip.hpp"

#include "engine/physics/body.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/actions/action.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/coins/objective_coin.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {
namespace {

/// The share of a flight over which the strip fades in.
constexpr float fadeInShare = 0.25f;

}  // namespace

void KXHardCoinHud::describe(engine::TypeBuilder<KXHardCoinHud>& type) {
    type.field("images", &KXHardCoinHud::images)
        .field("effects", &KXHardCoinHud::effects)
        .field("canvasGroup", &KXHardCoinHud::canvasGroup)
        .field("completedEffect", &KXHardCoinHud::completedEffect)
        .field("floatDuration", &KXHardCoinHud::floatDuration)
        .field("fadeOutTime", &KXHardCoinHud::fadeOutTime)
        .field("displayTime", &KXHardCoinHud::displayTime)
        .field("completeDelay", &KXHardCoinHud::completeDelay);
}
ENGINE_REGISTER(KXHardCoinHud);

// The scale of image 0 serves for all slots, so there must be at least one image.
void KXHardCoinHud::whenCreated() {
    imageScale_ = images.at(0)->transform().localScale();
}

engine::ui::Box& KXHardCoinHud::rTr() const {
    return engine::ui::Box::of(object());
}

void KXHardCoinHud::prepare(KXGameHud2& hud) {
    hud_ = hud;
    object().setActive(false);
}

void KXHardCoinHud::takeHardCoin(KXMap& map, KXObjectiveCoin& coin) {
    prepareAnim();
    const std::vector<int>& collected = map.statistics->collectedHardCoins;
    for (std::size_t slot = 0; slot < images.size(); ++slot) {
        // A slot is lit if its index was collected: with {0, 2} and three images, the middle one
        // stays hidden. The slot of the arriving coin is hidden again by `doBadgeFloatAnim`.
        prepareImage(slot, std::ranges::count(collected, static_cast<int>(slot)) > 0);
    }
    KXObjectiveCoinBody& body = *coin.Body();
    // Taken out of the simulation, the coin is moved by the flight alone.
    body.rb->setSimulated(false);
    for (const Ref<engine::Renderer>& picture : body.componentsInChildren<engine::Renderer>()) {
        picture->sortingOrder = hud_->canvas->sortingOrder + 1;
    }
    doBadgeFloatAnim(static_cast<std::size_t>(coin.index), body.transform(),
                     body.bind(&KXObjectiveCoinBody::destroySelf), ScaleIs::start);
}

void KXHardCoinHud::takeDreamBadge(Vec3 position) {
    prepareAnim();
    prepareImage(0, true);
    // One copy of image 0 is made on first use and then reused; arrival only deactivates it.
    if (!animBadge_) {
        animBadge_ = engine::instantiate(images[0], images[0]->transform().parent())->transform();
    }
    animBadge_->setLocalScale(imageScale_);
    animBadge_->object().setActive(true);
    animBadge_->setPosition(position);
    doBadgeFloatAnim(0, *animBadge_, bind([this] { animBadge_->object().setActive(false); }),
                     ScaleIs::final);
}

// Must run before a new flight stores its callback, or that callback would be called here at once.
// A strip that is still showing keeps its alpha, so the next flight fades in from there instead of
// blinking to 0.
void KXHardCoinHud::prepareAnim() {
    if (!object().activeSelf()) {
        if (completedEffect) {
            completedEffect->setEnabled(false);
        }
        for (const Ref<NVFullEffect>& effect : effects) {
            effect->setEnabled(false);
        }
        object().setActive(true);
        canvasGroup->alpha = 0.0f;
    }
    if (action_) {
        action_->stop();
    }
    // A flight that is cut short must still take its flyer out of the level.
    std::exchange(onBadgeArrive_, nullptr)();
}

void KXHardCoinHud::prepareImage(std::size_t index, bool shown) {
    engine::ui::Image& image = *images.at(index);
    image.setEnabled(shown);
    image.setAlpha(1.0f);
    image.transform().setLocalScale(imageScale_);
}

// `ScaleIs::start` takes the flyer's present scale as the one it leaves with, `ScaleIs::final` as
// the one it lands with.
void KXHardCoinHud::doBadgeFloatAnim(std::size_t slot, engine::Transform& flyer,
                                     Callback<> onBadgeArrive, ScaleIs scaleIs) {
    const Ref<engine::Transform> target = images.at(slot)->transform();
    const Vec3 way = target->position() - flyer.position();
    const float startAlpha = canvasGroup->alpha;

    // Scaled by its distance from the camera, it keeps its size on the screen.
    const float cameraZ = KXCamera::Shared()->position().z;
    // Distance from camera to target over distance from camera to the plane z = 0, so the camera
    // must not lie on that plane. With the camera at -10 and the target at -5 it is 0.5: a coin of
    // scale 2 lands at 1, and a badge that should land at 1 starts at 2.
    const float shrink = (cameraZ - target->position().z) / cameraZ;
    const float startScale = flyer.localScale().x / (scaleIs == ScaleIs::start ? 1.0f : shrink);

    const auto fly = [=, this, flyer = Ref<engine::Transform>(flyer)](float progress) {
        canvasGroup->alpha = engine::lerp(startAlpha, 1.0f, progress / fadeInShare);
        // The flyer may be gone before the flight ends; the strip still fades in.
        if (flyer) {
            const float eased =
                AbstractAction::BendProgress(AbstractAction::MoveType::EaseOut, progress);
            // The target is read anew at each step, so the flyer still lands in its slot if the
            // strip moves with the camera.
            flyer->setPosition(target->position() - way * (1.0f - eased));
            flyer->setLocalScale(Vec3(engine::lerp(startScale, startScale * shrink, eased)));
        }
    };
    images[slot]->setEnabled(false);
    onBadgeArrive_ = std::move(onBadgeArrive);
    action_ = hud_->ActionManager().doTimedAction(floatDuration, bind(fly),
                                                  bind([this, slot] { arrive(slot); }));
}

void KXHardCoinHud::arrive(std::size_t slot) {
    effects.at(slot)->restart();
    images[slot]->setEnabled(true);
    images[slot]->setAlpha(1.0f);
    std::exchange(onBadgeArrive_, nullptr)();

    NVActionManager& actions = hud_->ActionManager();
    if (completedEffect) {
        // Not kept in `action_`, so a new pickup does not cancel it. If that one is still in
        // flight, its slot is hidden and the check fails.
        actions.doTimedAction(completeDelay, {}, bind(&KXHardCoinHud::celebrateIfComplete));
    }
    action_ = actions.doTimedAction(displayTime, {}, bind(&KXHardCoinHud::fadeOut));
}

void KXHardCoinHud::celebrateIfComplete() {
    if (std::ranges::all_of(images, [](const auto& image) { return image->enabled(); })) {
        completedEffect->restart();
    }
}

// Storing the fade in `action_` lets a pickup stop it midway: at progress 0.6 the alpha is 0.4,
// and the new flight goes on from there.
void KXHardCoinHud::fadeOut() {
    action_ = hud_->ActionManager().doTimedAction(
        fadeOutTime, bind([this](float progress) { canvasGroup->alpha = 1.0f - progress; }),
        bind([this] { object().setActive(false); }));
}

}  // namespace quillon
