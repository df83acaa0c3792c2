/*
 * Pops up short texts near the camera, stacks those that show together and fades them in and out.
 * `showText` passes to the scene's one instance, where `show` copies the template, gives the copy
 * an id and starts a timed action. `afterFrame` drives these actions, which call `animate` until
 * the text's time is up and then destroy it. The component is enabled just while texts are
 * running.
 */
#include "hud/overlays/text_notification.hpp"

#include "engine/render/text_mesh.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

constexpr float extraSizeWhenClear = 0.3f;

struct NotificationStatics {
    Ref<KXSimpleTextNotification> instance;
};

/// 0, -1, 1, -2, 2 and so on.
int slotOf(int id) {
    // Integer division rounds toward zero: id 3 gives -(3 / 2) - 1 = -2, and id 4 gives 2. Texts
    // thus spread below and above the centre in turn.
    return id % 2 == 0 ? id / 2 : -(id / 2) - 1;
}

}  // namespace

Ref<KXSimpleTextNotification> KXSimpleTextNotification::shared() {
    return engine::shared<NotificationStatics>().instance;
}

void KXSimpleTextNotification::whenCreated() {
    if (shared()) {
        engine::log::info("intance 1: {}", logName());
        engine::log::info("intance 2: {}", shared()->logName());
        throw std::logic_error(
            "one scene can contain only one KXSimpleTextNotification instance but this scene has "
            "more. you can reach those instances by clicking logs above this exception.");
    }
    engine::shared<NotificationStatics>().instance = this;
    setEnabled(false);
}

void KXSimpleTextNotification::showText(const std::string& text) {
    shared()->show(text);
}

void KXSimpleTextNotification::show(const std::string& text) {
    // The id has to be read before `addElement`, which uses up that index; `removeAt` needs the
    // same id later.
    playInfo info{.tm = engine::instantiate(textRes), .id = activeInstances_.nextIndex};
    activeInstances_.addElement(info);
    info.tm->object().setActive(true);
    info.tm->text = text;
    // Progress 0 places the text fully transparent at once, so it isn't seen with the template's
    // look before the first update.
    animate(info, 0.0f);

    // Both callbacks hold `info` by value because they run long after `show` has returned.
    actionManager_.doTimedAction(textDuration,
                                 bind([this, info](float progress) { animate(info, progress); }),
                                 bind([this, info] {
                                     activeInstances_.removeAt(info.id);
                                     engine::destroy(info.tm->object());
                                 }));
    // `afterFrame` disables the component when nothing is left to play, so a new text has to wake
    // it.
    setEnabled(true);
}

void KXSimpleTextNotification::animate(const playInfo& info, float progress) const {
    // With the defaults `enterProgress` is 0.3 / 3 = 0.1. Progress 0.05 and progress 0.95 both
    // give alpha 0.5, and the scale is then 0.1 * (1 + 0.3 * 0.5) = 0.115.
    const float alpha = engine::clamp01(std::min(progress, 1.0f - progress) / enterProgress());
    const Vec3 offset(0.0f, slotOf(info.id) * textHeight, textToCameraDistance);
    info.tm->transform().setPosition(KXCamera::Shared()->position() + offset);
    info.tm->transform().setLocalScale(Vec3(scale * (1.0f + extraSizeWhenClear * (1.0f - alpha))));
    info.tm->color = defaultColor.withAlpha(defaultColor.a * alpha);
}

void KXSimpleTextNotification::afterFrame() {
    // Unscaled time keeps the texts moving while game time is slowed or stopped.
    actionManager_.Update(engine::time::unscaledDelta());
    if (actionManager_.count() == 0) {
        setEnabled(false);
    }
}

int KXSimpleTextNotification::afterFrameOrder() const {
    // Last, so that the camera has already moved.
    return std::numeric_limits<int>::max();
}

void KXSimpleTextNotification::describe(engine::TypeBuilder<KXSimpleTextNotification>& type) {
    type.field("textHeight", &KXSimpleTextNotification::textHeight)
        .field("textToCameraDistance", &KXSimpleTextNotification::textToCameraDistance)
        .field("textDuration", &KXSimpleTextNotification::textDuration)
        .field("animDuration", &KXSimpleTextNotification::animDuration)
        .field("scale", &KXSimpleTextNotification::scale)
        .field("textRes", &KXSimpleTextNotification::textRes)
        .field("defaultColor", &KXSimpleTextNotification::defaultColor);
}
ENGINE_REGISTER(KXSimpleTextNotification);

}  // namespace quillon
