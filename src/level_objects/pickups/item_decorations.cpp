/*
 * Draws the eye to pickups with a pulsing colour, and lets an item shrink away when it is switched
 * off. Both pulsing components keep the colour they first read and write a shifted copy of it each
 * frame, so the shifts don't add up. The shrinking item remembers its scale on creation, and takes
 * it back when it is enabled again.
 */
#include "level_objects/pickups/item_decorations.hpp"

#include <array>

#include "engine/runtime/runtime.hpp"
#include "foundation/actions/tweens.hpp"
#include "level_objects/soft_wave.hpp"
#include "logic/blocks/custom_component.hpp"

namespace quillon {

namespace {

Color pulse(Color base, float period, float strength) {
    // Where the wave stands at 0.1, a strength of 2.4 raises red, green and blue by 0.24; alpha
    // stays as it was.
    const float change = softWave(engine::time::now() / period) * strength;
    return base + Color(change, change, change, 0);
}

}  // namespace

void KXAttractPlayer::whenStarted() {
    setting_ = engine::PropertyPath::find(*target, colorPropertyName);
    std::array<float, 4> channels{};
    // A field that is missing, or hasn't exactly four channels, leaves `setting_` empty, and
    // eachFrame then does nothing.
    if (!setting_ || setting_->channels() != std::ssize(channels)) {
        setting_.reset();
        return;
    }
    setting_->get(channels);
    color_ = {channels[0], channels[1], channels[2], channels[3]};
}

void KXAttractPlayer::eachFrame() {
    if (setting_) {
        const Color shown = pulse(color_, ANIM_PERIOD, 2.4f);
        setting_->set(std::array{shown.r, shown.g, shown.b, shown.a});
    }
}

void KXAttractPlayer::describe(engine::TypeBuilder<KXAttractPlayer>& type) {
    type.field("target", &KXAttractPlayer::target)
        .field("colorPropertyName", &KXAttractPlayer::colorPropertyName);
}
ENGINE_REGISTER(KXAttractPlayer);

void KXCustomComponentAttractPlayer::whenCreated() {
    // Off until the custom component hands over its item, as there is no base colour before that.
    setEnabled(false);
    customComponent->itemGenerated = bind([this](SBItemInterface& item) {
        item_ = item;
        color_ = item.getColor();
        setEnabled(true);
    });
}

void KXCustomComponentAttractPlayer::eachFrame() {
    if (item_) {
        item_->setColor(pulse(color_, ANIM_PERIOD, 1.3f));
    }
}

void KXCustomComponentAttractPlayer::describe(
    engine::TypeBuilder<KXCustomComponentAttractPlayer>& type) {
    type.field("customComponent", &KXCustomComponentAttractPlayer::customComponent);
}
ENGINE_REGISTER(KXCustomComponentAttractPlayer);

void KXShrinkDownItem::whenEnabled() {
    // A tween still under way would go on shrinking the item after its scale is restored.
    if (shrinking_) {
        shrinking_->stop();
    }
    Tr()->setLocalScale(Vec3(scale_));
}

void KXShrinkDownItem::whenDisabled() {
    if (!engine::isEnding()) {
        shrinking_ = std::make_shared<ScaleTo>(0.3f, Tr(), Vec3(0));
        shrinking_->fire();
    }
}
ENGINE_REGISTER(KXShrinkDownItem);

}  // namespace quillon
