/*
 * Describes the stored part of a plate's look and builds its sprites from the named frames of a
 * sheet. The sprites are not among the described fields, so prepare has to run before they are
 * used.
 */
#include "game/tuning/pressure_plate_data.hpp"

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/sprite.hpp"

namespace quillon {

void PressurePlateData::describe(engine::TypeBuilder<PressurePlateData>& type) {
    type.field("exist", &PressurePlateData::exist)
        .field("sheet", &PressurePlateData::sheet)
        .field("frameNames", &PressurePlateData::frameNames)
        .field("name", &PressurePlateData::name)
        .field("Color1", &PressurePlateData::Color1)
        .field("Color2", &PressurePlateData::Color2)
        .field("colorAnimEnabled", &PressurePlateData::colorAnimEnabled)
        .field("colorAnimDuation", &PressurePlateData::colorAnimDuation)
        .field("pressSoundEvent", &PressurePlateData::pressSoundEvent)
        .field("releaseSoundEvent", &PressurePlateData::releaseSoundEvent);
}

// Needs a sheet as soon as there is one frame name. Clearing first makes a second call rebuild the
// list instead of appending to it, and the sprites keep the order of frameNames.
void PressurePlateData::prepare() {
    frames.clear();
    for (const std::string& frameName : frameNames) {
        frames.push_back(sheet->requireFrame(frameName).frame->generateOrvexSprite(*sheet));
    }
}

}  // namespace quillon
