/*
 * Loads the tuning asset on first use, keeps that one object in an engine-wide slot and works out
 * the values that the asset does not store. Shared runs loaded straight after loading, so its
 * callers find the snap tables, the wall jump sine and cosine, the rating levels and the analytics
 * answer already derived. Jump directions then go through the snap table for their jump type, or
 * come back unchanged when snapping is off.
 */
#include "game/tuning/game_values.hpp"

#include "game/resources/resources.hpp"
#include "logic/blocks/custom_component_data.hpp"
#include "platform/assets/game_configuration.hpp"

namespace quillon {

Ref<engine::SceneObject> KXGameValues::FishInfo::fish() const {
    // An empty path means no fish, so the engine is not asked to load anything.
    return guid.empty() ? nullptr : engine::load<engine::SceneObject>(guid);
}

std::string KXGameValues::FishInfo::ToString() const {
    const Ref<engine::SceneObject> found = fish();
    return found ? found->name() : "null";
}

Ref<KXGameValues> KXGameValues::Shared() {
    auto& values = engine::shared<Ref<KXGameValues>>();
    if (!values) {
        values = KXResources::Load<KXGameValues>(RESOURCE_PATH);
        if (!values) {
            throw std::runtime_error(fmt::format("the asset \"{}\" is missing", RESOURCE_PATH));
        }
        values->loaded();
    }
    return values;
}

void KXGameValues::loaded() {
    // The tables are derived under the same test that guards their use in
    // modifyMushroomDirectionIfNecessary. Turning snapping on later needs another call of loaded,
    // because modifyDirection throws on an empty table.
    if (snapsJumps()) {
        joypadMushroomGroundSnapSettings.loaded();
        joypadMushroomAirSnapSettings.loaded();
        joypadMushroomRopeSnapSettings.loaded();
        joypadMushroomJoystickSnapSettings.loaded();
        joypadMushroomSideRopeSnapSettings.loaded();
    }
    // The stored angle is in degrees. The default of 45 gives about 0.707 for both the sine and
    // the cosine.
    joypadWallJumpSin = std::sin(joypadWallJumpAngle * engine::radiansPerDegree);
    joypadWallJumpCos = std::cos(joypadWallJumpAngle * engine::radiansPerDegree);
    testModeSoundbanksReloadPaths.load();
    integrationsAppRatingLevels.prepare();
    // With an empty list this is false, so analytics stay off until a configuration is listed.
    analyticsEnabled_ = std::ranges::any_of(analyticsEnabledPlatforms, [](int id) {
        return id == Norvak::GameConfiguration::Shared()->CurrentConfigurationID();
    });
}

Norvak::ConstantIndexedList<PressurePlateData>& KXGameValues::pressurePlates() const {
    return KXCustomComponentData::Shared()->pressurePlates;
}

bool KXGameValues::snapsJumps() const {
    return controlType == ControlType::Joypad && controlJoypadMushroomsSnapAngle;
}

// Counts the stored angles and not the derived directions, so the answer does not depend on loaded
// having run.
bool KXGameValues::controlOnly90DegreeJump() const {
    return controlJoypadMushroomsSnapAngle &&
           joypadMushroomGroundSnapSettings.snapAngles.size() == 1;
}

Vec2 KXGameValues::modifyMushroomDirectionIfNecessary(Vec2 direction, JumpType type,
                                                      float horizontalInput) const {
    return snapsJumps() ? snapTableOf(type).modifyDirection(direction, horizontalInput) : direction;
}

const MushroomJumpDirectionSnapData& KXGameValues::snapTableOf(JumpType type) const {
    switch (type) {
        case JumpType::Air:
            return joypadMushroomAirSnapSettings;
        case JumpType::Rope:
            return joypadMushroomRopeSnapSettings;
        case JumpType::HorizontalRope:
            return joypadMushroomSideRopeSnapSettings;
        case JumpType::Joystick:
            return joypadMushroomJoystickSnapSettings;
        // Ground jumps land here, as they have no case of their own.
        default:
            return joypadMushroomGroundSnapSettings;
    }
}

}  // namespace quillon
