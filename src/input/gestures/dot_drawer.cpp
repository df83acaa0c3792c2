/*
 * Draws dots from a pool: clear hides the copies but keeps them, and drawDot takes them again from
 * the front.
 */
#include "input/gestures/dot_drawer.hpp"

#include "engine/ui/graphic.hpp"

namespace quillon {

void UIDotDrawer::whenCreated() {
    dotRes->object().setActive(false);
}

void UIDotDrawer::drawDot(Vec2 pos, Color color) {
    // A copy is made only when all are showing: after three dots and a clear, the fourth new dot
    // is the first to need one.
    if (shown_ == dots_.size()) {
        dots_.push_back(engine::instantiate(dotRes, &transform()));
    }
    engine::ui::Graphic& dot = *dots_[shown_++];
    dot.object().setActive(true);
    dot.transform().setLocalPosition(engine::toVec3(pos));
    dot.setColor(color);
}

void UIDotDrawer::clear() {
    while (shown_ > 0) {
        dots_[--shown_]->object().setActive(false);
    }
}

void UIDotDrawer::describe(engine::TypeBuilder<UIDotDrawer>& type) {
    type.field("dotRes", &UIDotDrawer::dotRes);
}
ENGINE_REGISTER(UIDotDrawer);

}  // namespace quillon
