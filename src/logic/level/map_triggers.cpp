/*
 * Reports the level's events to the graph. During init it fires the outputs that describe the
 * start, then subscribes to the map's events for the later ones. Frame updates serve the camera
 * position alone, so the node stays enabled only if that flag is set.
 */
#include "logic/level/map_triggers.hpp"

#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

void KXMapTriggers::init(KXMap& map) {
    fireTrigger(Out::Started, this);
    fireTrigger(Out::Checkpoint, map.CurrentCheckpoint);

    const auto firing = [this](Out output) {
        return bind([this, output] { fireTrigger(output); });
    };
    // The number is worked out when the event comes: if CurrentCheckpoint is 1 by then, 2 is sent.
    map.checkpointReached.add(bind(
        [this, level = Ref(map)] { fireTrigger(Out::Checkpoint, level->CurrentCheckpoint + 1); }));
    map.completed.add(firing(Out::Completed));
    map.willBeDestroyed.add(firing(Out::Closing));
    map.died.add(firing(Out::HeroDied));

    // The control type is read once, here, so a later change of it fires nothing.
    switch (KXGameValues::Shared()->controlType) {
        case KXGameValues::ControlType::Mushroom:
            fireTrigger(Out::TouchControls, this);
            break;
        case KXGameValues::ControlType::Joypad:
            fireTrigger(Out::JoypadControls, this);
            break;
    }
    setEnabled(hasFlag(CameraPos));
}

void KXMapTriggers::eachFrame() {
    fireTrigger(Out::CameraPosition, KXCamera::Shared()->position());
}

void KXMapTriggers::describe(engine::TypeBuilder<KXMapTriggers>& type) {
    type.base<KXModifierPos>().field("flags", &KXMapTriggers::flags);
}
ENGINE_REGISTER(KXMapTriggers);

}  // namespace quillon
