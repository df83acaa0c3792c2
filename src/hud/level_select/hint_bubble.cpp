/*
 * Places, fills and animates the hint bubble. showTutorial opens it at a badge, and hide only
 * starts the closing clip; the object stays active, and displaying() true, until that clip calls
 * reflectionCloseEnd.
 */
#include "hud/level_select/hint_bubble.hpp"

#include "animation/sound/sound_object.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "hud/text/string_operations.hpp"

namespace quillon {

void KXDetailStoneTutorial::showTutorial(engine::Collider& badge, const std::string& hint,
                                         bool useWrap) {
    // A press on another badge falls through instead and moves the open bubble there.
    if (displaying() && displayingObject_ == &badge) {
        hide();
        return;
    }
    displayingObject_ = badge;
    const engine::Bounds area = badge.bounds();
    // The left edge of the badge at mid height, in world space.
    transform().setPosition({area.min().x, area.center.y, area.center.z});
    fitText(hint, useWrap);

    object().setActive(true);
    anim->play(openAnim);
    engine::audio::postEvent(akDescriptionOpen, soundObject->object());
}

void KXDetailStoneTutorial::hide() {
    anim->play(closeAnim);
    engine::audio::postEvent(akDescriptionClose, soundObject->object());
}

bool KXDetailStoneTutorial::cursorDown(const ButtonEventArgs& args) {
    // The base class sees the press before the bubble starts to close, and its answer is what the
    // caller gets.
    const bool taken = Button4::cursorDown(args);
    if (displaying()) {
        hide();
    }
    return taken;
}

void KXDetailStoneTutorial::fitText(const std::string& hint, bool useWrap) {
    // Not at creation: a bubble that starts hidden is first created by the call that shows it.
    if (!originalScale_) {
        originalScale_ = text->transform().localScale();
    }
    float shrink = 1.0f;
    if (useWrap) {
        StringOperations::setText(*text, hint, textAreaWidth);
    } else {
        text->text = hint;
        // A width of 2 and a text 4 wide give 0.5; a text that fits gives 1, so nothing is
        // enlarged.
        shrink = textAreaWidth / std::max(StringOperations::getSize(*text).x, textAreaWidth);
    }
    // Starts from the stored scale, so that shrinking one hint does not carry over to the next.
    text->transform().setLocalScale(*originalScale_ * shrink);
}

void KXDetailStoneTutorial::describe(engine::TypeBuilder<KXDetailStoneTutorial>& type) {
    using Self = KXDetailStoneTutorial;
    // The two methods are registered by name so that clips can call them; without
    // reflectionCloseEnd the bubble would stay active after closing.
    type.base<Button4>()
        .field("text", &Self::text)
        .field("anim", &Self::anim)
        .field("openAnim", &Self::openAnim)
        .field("closeAnim", &Self::closeAnim)
        .field("akDescriptionOpen", &Self::akDescriptionOpen)
        .field("akDescriptionClose", &Self::akDescriptionClose)
        .field("soundObject", &Self::soundObject)
        .field("textAreaWidth", &Self::textAreaWidth)
        .method("reflectionOpenEnd", &Self::reflectionOpenEnd)
        .method("reflectionCloseEnd", &Self::reflectionCloseEnd);
}
ENGINE_REGISTER(KXDetailStoneTutorial);

}  // namespace quillon
