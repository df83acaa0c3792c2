/*
 * Cuts an arrow's picture out of its sheet by frame name. `sheet` and `frameName` must be set
 * before `prepare` runs; the resulting sprite is not a described field, so it is made after
 * loading.
 */
#include "logic/blocks/manual_trigger_arrow.hpp"

#include "animation/sprites/frame.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/sprite.hpp"

namespace quillon {

void ManuelTriggerArrow::prepare() {
    sprite = sheet->requireFrame(frameName).frame->generateOrvexSprite(*sheet);
}

void ManuelTriggerArrow::describe(engine::TypeBuilder<ManuelTriggerArrow>& type) {
    type.field("sheet", &ManuelTriggerArrow::sheet)
        .field("frameName", &ManuelTriggerArrow::frameName)
        .field("rotation", &ManuelTriggerArrow::rotation)
        .field("name", &ManuelTriggerArrow::name)
        .field("scale", &ManuelTriggerArrow::scale);
}

}  // namespace quillon
