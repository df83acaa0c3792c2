/*
 * Turns touches into scroll and pinch callbacks for the map. The cursor methods maintain touchIds_
 * and the state, eachFrame reports the movement while a gesture lasts, and cursorUp reports the
 * final speed. Speeds are smoothed in pixels and divided by the screen size only when reported.
 */
#include "hud/level_select/gesture_area.hpp"

#include "engine/render/screen.hpp"
#include "game/resources/resources.hpp"

namespace quillon {

namespace {

constexpr float speedSmoothing = 0.3f;

Vec2 screenSize() {
    return engine::screen::size();
}

}  // namespace

bool KXLevelSelectMenuGestureArea::cursorDown(const ButtonEventArgs& args) {
    // Refuses a third finger too, so pinch always works with the first two.
    if (args.type == engine::input::TouchType::Indirect || state == GestureState::Zooming) {
        return false;
    }
    keep(args);
    if (state == GestureState::Idle) {
        state = GestureState::Scrolling;
    } else {
        zoomVel_ = 0.0f;
        state = GestureState::Zooming;
        zoomStarted();
    }
    return true;
}

bool KXLevelSelectMenuGestureArea::cursorMoved(const ButtonEventArgs& args) {
    keep(args);
    return enabled();
}

void KXLevelSelectMenuGestureArea::cursorUp(const ButtonEventArgs& args) {
    Button4::cursorUp(args);
    std::erase_if(touchIds_, [&](const auto& touch) { return touch.touchId == args.touchId; });
    if (touchIds_.size() > 1) {
        return;
    }
    // One finger left ends the pinch. The state goes to Idle, so that finger neither scrolls on
    // nor ends with a throw when it lifts.
    if (touchIds_.size() == 1) {
        zoomEnded(zoomVel_ / screenSize().y);
    } else if (state == GestureState::Scrolling) {
        scrolEnded(scrollVel_ / screenSize());
    }
    state = GestureState::Idle;
}

void KXLevelSelectMenuGestureArea::whenCreated() {
    Button4::whenCreated();
    setPriority(KXResources::buttonP_LevelSelectMenu);
}

void KXLevelSelectMenuGestureArea::eachFrame() {
    // Until scrolled is set, no movement or zoom is reported.
    if (!scrolled) {
        return;
    }
    if (state == GestureState::Scrolling) {
        scrollBy(touchIds_.at(0).deltaScreenPos());
    } else if (state == GestureState::Zooming) {
        const auto [spread, movement] = pinch();
        // Still frames are skipped, so they do not pull the speed down. From 0, two frames with a
        // spread of 10 give 3 and then 5.1.
        if (spread != 0.0f) {
            zoomVel_ = engine::lerp(zoomVel_, spread, speedSmoothing);
        }
        scrollBy(movement);
        zoomed(spread / screenSize().y);
    }
}

void KXLevelSelectMenuGestureArea::keep(const ButtonEventArgs& touch) {
    // Replacing by id keeps one entry for each finger; a duplicate would make one finger look like
    // a pinch.
    const auto kept = std::ranges::find(touchIds_, touch.touchId, &ButtonEventArgs::touchId);
    if (kept == touchIds_.end()) {
        touchIds_.push_back(touch);
    } else {
        *kept = touch;
    }
}

KXLevelSelectMenuGestureArea::zoomData KXLevelSelectMenuGestureArea::pinch() const {
    const ButtonEventArgs& first = touchIds_.at(0);
    const ButtonEventArgs& second = touchIds_.at(1);
    // Fingers going from 200 to 220 pixels apart give 20. Their movements are averaged, so
    // opposite ones cancel out and only the shared drift scrolls.
    return {glm::distance(first.screenPos(), second.screenPos()) -
                glm::distance(first.previousScreenPos(), second.previousScreenPos()),
            (first.deltaScreenPos() + second.deltaScreenPos()) / 2.0f};
}

void KXLevelSelectMenuGestureArea::scrollBy(Vec2 pixels) {
    if (pixels != Vec2()) {
        scrollVel_ = engine::lerp(scrollVel_, pixels, speedSmoothing);
    }
    scrolled(pixels / screenSize());
}

ENGINE_REGISTER(KXLevelSelectMenuGestureArea);

}  // namespace quillon
