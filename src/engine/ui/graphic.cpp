/*
 * Keeps what a graphic last drew, and draws again only for another area or when the subclass
 * reports a difference.
 */
#include "engine/ui/graphic.hpp"

namespace engine::ui {

const Drawing& Graphic::drawing(const Rect& area) {
    // Version 0 means never drawn, so the first call draws whatever the area.
    if (drawing_.version == 0 || area != drawnArea_ || looksDifferent()) {
        drawnArea_ = area;
        // Material and texture stay as they were, so only draw can replace them.
        drawing_.quads.clear();
        drawing_.solid.reset();
        ++drawing_.version;
        draw(area, drawing_);
    }
    return drawing_;
}

void Graphic::describe(TypeBuilder<Graphic>& type) {
    type.field("takesPointer", &Graphic::takesPointer)
        .property("color", &Graphic::color, &Graphic::setColor)
        .property("alpha", &Graphic::alpha, &Graphic::setAlpha)
        .method("setColor", &Graphic::setColor)
        .method("setAlpha", &Graphic::setAlpha);
}
ENGINE_REGISTER(Graphic);

}  // namespace engine::ui
