/*
 * Places, opens and closes a hint bubble, with a clip and a sound for each direction. showTutorial
 * sets the text and its scale before it activates the object. hide only starts the closing clip,
 * so the object stays active, and displaying() stays true, until reflectionCloseEnd is called.
 */
#include "hud/level_end/description_panel.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/ui/text.hpp"

namespace quillon {

void KXUIDescriptionPanel::showTutorial(Vec3 position, engine::Object& sender,
                                        const std::string& hint, bool useWrap) {
    // While the closing clip runs, the same sender still gets hide again, whereas another sender
    // takes over the bubble at once.
    if (displaying() && displayingObject_ == &sender) {
        hide();
        return;
    }
    displayingObject_ = sender;
    transform().setPosition2D(position);
    text->wrap = useWrap;
    text->text = hint;
    const float room = text->box().rect().width;
    const bool squeezed = !useWrap && text->preferredWidth() > room;
    text->transform().setLocalScale(Vec3(squeezed ? room / text->preferredWidth() : 1.0f));

    object().setActive(true);
    anim->play(openAnim);
    engine::audio::postEvent(akDescriptionOpen, *akObject);
}

void KXUIDescriptionPanel::hide() {
    anim->play(closeAnim);
    engine::audio::postEvent(akDescriptionClose, *akObject);
}

void KXUIDescriptionPanel::describe(engine::TypeBuilder<KXUIDescriptionPanel>& type) {
    type.field("text", &KXUIDescriptionPanel::text)
        .field("anim", &KXUIDescriptionPanel::anim)
        .field("openAnim", &KXUIDescriptionPanel::openAnim)
        .field("closeAnim", &KXUIDescriptionPanel::closeAnim)
        .field("akObject", &KXUIDescriptionPanel::akObject)
        .field("akDescriptionOpen", &KXUIDescriptionPanel::akDescriptionOpen)
        .field("akDescriptionClose", &KXUIDescriptionPanel::akDescriptionClose)
        .method("reflectionCloseEnd", &KXUIDescriptionPanel::reflectionCloseEnd)
        .method("hide", &KXUIDescriptionPanel::hide);
}
ENGINE_REGISTER(KXUIDescriptionPanel);

}  // namespace quillon
