#pragma once

#include <string>

#include "foundation/core.hpp"
#include "foundation/layers.hpp"

namespace quillon {

class KXCharacter2;

/// The hero's constants, his throw formula, and how his hits are reported.
struct KXCharacter {
    enum class TakeDamageReason {
        FishBite,
        FallFromScreen,
        DeadlyAnimal,
        GoatHit,
        Stakes,
        RedDragon,
        EatenByFrog,
        FlowerFire,
        Weapon,
        Squished,
        PlayerWill,
        TrapRope,
    };

    struct DamageParams {
        TakeDamageReason reason = TakeDamageReason::FishBite;
        std::string message;
    };

    struct TakeDamageParams {
        Ref<KXCharacter2> chr;
        DamageParams damageReason;
        bool isFatal = false;
    };

    static constexpr float MUSHROOM_THROW_HEIGHT = 5.445157527923584f;
    static constexpr float SECOND_JUMP_HEIGHT_MULTIPLAYER = 0.5f;
    static constexpr float DOWN_ATTACK_IMPULSE = 18.0f;
    static constexpr float DOWN_ATTACK_DELAY = 0.08f;
    static constexpr float CLIFF_CHECK_OFFSET = 0.4f;
    static constexpr float HOLD_VELOCITY_LIMIT = -5.7f;
    static constexpr float WALL_HOLD_SPEED_UP_TIME = 1.0f;
    /// A mushroom on ground steeper than this counts as growing on a wall.
    static constexpr float MUSHROOM_BOOST_MAX_GROUND_NORMAL_Y = 0.5f;
    static constexpr float DOWN_GESTURE_DISABLE_TIME = 0.4f;
    static constexpr int WalkableLayerMask = layers::walkableMask;

    // Tuning values that nothing reads at present.
    static constexpr float MIN_TOUCH_DELAY = 0.1f;
    static constexpr float MIN_AIR_ANIM_VELOCITY = 3.0f;
    static constexpr float TILT_VELOCITY_GROUND = 7.0f;
    static constexpr float TILT_VELOCITY_AIR = 5.8f;
    static constexpr float MIN_STANDING_NORMAL_Y = 0.6f;
    static constexpr float MIN_MUSHRROM_TRIGGER_VELOCITY = 0.0f;
    static constexpr float MUSHROOM_TRIGGER_TOLERANCE_TIME = 0.5f;

    /// The speed that reaches `height` under the present gravity; 0 for none or less.
    static float launchSpeedFor(float height);
    /// The speed of a full throw, under the gravity of the first time that it was asked for.
    static float defaultMushroomThrowVel();
    /// Less for a body that is already some way along, so that every throw has the same apex.
    static float throwVelForMushroomPos(Vec2 mushroomDir, Vec2 mushroomPos, Vec2 bodyPos,
                                        float multiplier = 1.0f);
    /// A fast sideways throw cannot be steered until it has slowed its climb.
    static bool isAirMoveAllowed(Vec2 vel, float airMaxVel);
};

}  // namespace quillon
