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

void PressurePlateData::prepare() {
    frames.clear();
    for (const std::string& frameName : frameNames) {
        const std::shared_ptr<Frame> frame = sheet->getFrame(frameName);
        if (!frame) {
            throw std::runtime_error(
                fmt::format("{} has no frame \"{}\"", sheet->logName(), frameName));
        }
        frames.push_back(frame->generateOrvexSprite(*sheet));
    }
}

}  // namespace quillon
