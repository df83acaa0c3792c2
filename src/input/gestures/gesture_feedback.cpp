/*
 * Plays a short drifting flash for a recognised gesture, using one image per event. showEvent
 * places the image, hands a timed action to am_ and enables the component; eachFrame advances the
 * actions and disables it again once none are left.
 */
#include "input/gestures/gesture_feedback.hpp"

#include "engine/ui/image.hpp"

namespace quillon {

namespace {

constexpr float showTime = 0.4f;
constexpr float driftSpeed = 250.0f;

}  // namespace

void KXGestureFeedback::whenCreated() {
    for (const ImageInfo& entry : images) {
        entry.image->object().setActive(false);
    }
}

void KXGestureFeedback::showEvent(Event event, Vec2 pos, Vec2 dir) {
    ImageInfo& entry = images.at(static_cast<std::size_t>(event));
    const Ref<engine::ui::Image> image = entry.image;
    // The earlier run for this event is stopped first, as both would move and fade the same image.
    if (entry.action) {
        entry.action->stop();
    }
    image->object().setActive(true);
    image->setAlpha(0.0f);
    image->transform().setLocalRotation(
        engine::rotationBetween({0.0f, 1.0f, 0.0f}, engine::toVec3(dir)));
    image->transform().setLocalPosition2D(pos);
    setEnabled(true);

    const auto drift = [image, pos, dir](float progress) {
        // The opacity is a parabola: 0 at the start, 1 at progress 0.5 and 0 again at the end.
        image->setAlpha(4.0f * progress * (1.0f - progress));
        // With a dir of length 1 the image travels 250 * 0.4 = 100 units in all; a longer dir
        // carries it further.
        image->transform().setLocalPosition2D(pos + dir * (driftSpeed * showTime * progress));
    };
    entry.action =
        am_.doTimedAction(showTime, drift, [image] { image->object().setActive(false); });
}

void KXGestureFeedback::eachFrame() {
    am_.Update(engine::time::unscaledDelta());
    setEnabled(am_.count() > 0);
}

void KXGestureFeedback::validateForEditor() {
    images.resize(2);
    for (const Event event : {Event::Jump, Event::Attack}) {
        images[static_cast<std::size_t>(event)].name = engine::enumName(event);
    }
}

void KXGestureFeedback::ImageInfo::describe(engine::TypeBuilder<ImageInfo>& type) {
    type.field("name", &ImageInfo::name).field("image", &ImageInfo::image);
}

void KXGestureFeedback::describe(engine::TypeBuilder<KXGestureFeedback>& type) {
    type.field("images", &KXGestureFeedback::images);
}
ENGINE_REGISTER(KXGestureFeedback);

}  // namespace quillon
