/*
 * Drives a colour's alpha through a few states, starting over whenever the object comes into view.
 * The component's enabled flag is its clock switch: updateColor returns false once nothing is left
 * to do, and that stops the frame updates until the next sighting.
 */
#include "level_objects/effects/fade_in_when_seen.hpp"

#include "animation/props/animatable_color.hpp"

namespace quillon {

void KXFadeinOnBecomeVisible::describe(engine::TypeBuilder<KXFadeinOnBecomeVisible>& type) {
    type.field("fadeTime", &KXFadeinOnBecomeVisible::fadeTime)
        .field("fadeOutStartTime", &KXFadeinOnBecomeVisible::fadeOutStartTime)
        .field("colorChange", &KXFadeinOnBecomeVisible::colorChange);
}
ENGINE_REGISTER(KXFadeinOnBecomeVisible);

void KXFadeinOnBecomeVisible::whenCreated() {
    initialAlpha_ = colorChange->Alpha();
}

void KXFadeinOnBecomeVisible::whenBecameVisible() {
    state_ = State::fadingIn;
    time_ = engine::time::now();
    setEnabled(updateColor());
}

bool KXFadeinOnBecomeVisible::updateColor() {
    const float elapsed = engine::time::now() - time_;
    const bool fadeIsOver = elapsed > fadeTime;
    // With a fadeTime of 0.25 and an initial alpha of 0.8, an elapsed 0.125 s gives 0.5 and so an
    // alpha of 0.4. Past the end it is exactly 1, so a fade finishes on its full value.
    const float faded = fadeIsOver ? 1.0f : engine::inverseLerp(0.0f, fadeTime, elapsed);
    switch (state_) {
        case State::fadingIn:
            colorChange->setAlphaDirect(faded * initialAlpha_);
            state_ = fadeIsOver ? State::shown : state_;
            return !fadeIsOver || fadeOutStartTime >= 0.0f;
        case State::shown:
            // time_ still holds the start of the fade-in, so with a fadeTime of 0.25 and a
            // fadeOutStartTime of 1 the colour stays full for about 0.75 s.
            if (elapsed > fadeOutStartTime) {
                state_ = State::fadingOut;
                time_ = engine::time::now();
            }
            return true;
        case State::fadingOut:
            colorChange->setAlphaDirect((1.0f - faded) * initialAlpha_);
            state_ = fadeIsOver ? State::gone : state_;
            return !fadeIsOver;
        case State::gone:
            break;
    }
    return false;
}

}  // namespace quillon
