/*
 * Keeps a list of recent touches and looks for three in a row at each press. `cursorDown` adds a
 * touch and drops old ones before the test, and `cursorUp` stamps the release time or discards a
 * touch that slid too far.
 */
#include "input/touch/triple_tap.hpp"

#include <algorithm>

#include "engine/render/screen.hpp"

namespace quillon {

void KXTripleTapTracker::whenCreated() {
    Button4::whenCreated();
    // A density near zero counts as unknown. The default of 96 gives 96 / 2.54, about 37.8 pixels
    // per centimetre.
    const float dpi = engine::screen::dpi();
    selectedDpcm_ = (dpi < 0.0001f ? defaultDPI : dpi) / INCH_TO_CM;
}

bool KXTripleTapTracker::cursorDown(const ButtonEventArgs& args) {
    const float now = engine::time::unscaledNow();
    touches_.push_back({args.touchId, args.screenPos(), now});
    std::erase_if(touches_,
                  [&](const touch& tap) { return tap.pressTime < now - tripleTapMaxTime; });
    if (isTripleTap()) {
        onTripleTap();
    }
    return true;
}

void KXTripleTapTracker::cursorUp(const ButtonEventArgs& args) {
    Button4::cursorUp(args);
    // Searches from the newest, as ids can repeat. Nothing is found if the touch was held so long
    // that a later press dropped it.
    const auto tap = std::find_if(touches_.rbegin(), touches_.rend(), [&](const touch& each) {
        return each.id == args.touchId && each.held();
    });
    if (tap == touches_.rend()) {
        return;
    }
    if (glm::distance(tap->pos, args.screenPos()) > radius()) {
        // `std::next(tap).base()` is the forward iterator to the same element, which `erase`
        // needs.
        touches_.erase(std::next(tap).base());
    } else {
        tap->releaseTime = engine::time::unscaledNow();
    }
}

bool KXTripleTapTracker::isTripleTap() const {
    const auto first = std::ranges::find_if_not(touches_, &touch::held);
    if (first == touches_.end()) {
        return false;
    }
    int count = 1;
    float lastRelease = first->releaseTime;
    // Each tap must start after the previous one was released, and near the first. Only the third
    // may still be held: presses at 0.0, 0.3 and 0.6 with releases at 0.1 and 0.4 succeed at 0.6.
    for (const touch& tap : std::ranges::subrange(first + 1, touches_.end())) {
        const bool wouldBeLast = count == TOUCH_COUNT - 1;
        if ((tap.held() && !wouldBeLast) || tap.pressTime <= lastRelease ||
            glm::distance(tap.pos, first->pos) >= radius()) {
            continue;
        }
        if (wouldBeLast) {
            return true;
        }
        ++count;
        lastRelease = tap.releaseTime;
    }
    return false;
}

void KXTripleTapTracker::describe(engine::TypeBuilder<KXTripleTapTracker>& type) {
    type.base<Button4>()
        .field("onTripleTap", &KXTripleTapTracker::onTripleTap)
        .field("tripleTapMaxTime", &KXTripleTapTracker::tripleTapMaxTime)
        .field("maxTouchRadiusCm", &KXTripleTapTracker::maxTouchRadiusCm)
        .field("defaultDPI", &KXTripleTapTracker::defaultDPI);
}
ENGINE_REGISTER(KXTripleTapTracker);

}  // namespace quillon
