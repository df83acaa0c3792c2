/*
 * Turns a trampoline's throw into a request to run this action, which then lasts for activeTime.
 * The details of the throw are not used, and the trampoline gets the result of handleAction() as
 * its answer.
 */
#include "characters/actions/trampoline_handler.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"

namespace quillon {

bool KXWCTrampolineHandler::throwedByTrampoline(NVTrampoline*, NVTrampoline::Mode,
                                                engine::Collider&, float) {
    return handleAction();
}

// The point lies locationYOffset below the centre, and setLocation() is the inverse. With an
// offset of 0.5 and a centre at y 2 this gives 1.5, and setting 1.5 puts the centre back at 2.
Vec3 KXWCTrampolineHandler::location() const {
    return character->center() - Vec3(0.0f, locationYOffset, 0.0f);
}

void KXWCTrampolineHandler::setLocation(Vec3 point) {
    character->setCenter(point + Vec3(0.0f, locationYOffset, 0.0f));
}

void KXWCTrampolineHandler::doActionForced() {
    endTime_ = engine::time::now() + activeTime;
    if (animGroup >= 0) {
        animController().setCurrentGroup(animGroup);
    }
}

void KXWCTrampolineHandler::describe(engine::TypeBuilder<KXWCTrampolineHandler>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("activeTime", &KXWCTrampolineHandler::activeTime)
        .field("animGroup", &KXWCTrampolineHandler::animGroup)
        .field("locationYOffset", &KXWCTrampolineHandler::locationYOffset);
}
ENGINE_REGISTER(KXWCTrampolineHandler);

}  // namespace quillon
