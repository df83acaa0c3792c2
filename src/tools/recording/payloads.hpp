#pragma once

#include "engine/input/input.hpp"
#include "foundation/core.hpp"
#include "platform/storage/bson_value.hpp"

namespace quillon {

/// The keys of a recording's events.
namespace KXGamePlayCommands {
inline constexpr const char* LOAD_MAP = "load_map";
inline constexpr const char* CHR_RB = "chr_rb";
inline constexpr const char* MO_RB = "mo_rb";
inline constexpr const char* CAMERA_POS = "camera_pos";
inline constexpr const char* NEW_KX = "new_kx";
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* SCREEN_RES = "screen_res";
inline constexpr const char* FPS_RECORD = "fps";
}  // namespace KXGamePlayCommands

/// What those events carry.
namespace payloads {

using Pelmar::Bson::BSONObject;
using Pelmar::Bson::BSONValue;

struct rbState {
    float rot = 0.0f;  ///< Degrees.
    Vec2 pos;

    static rbState of(const engine::Body& body);
    /// Takes the body out of the simulation, and puts it there.
    void setProperties(engine::Body& body) const;

    static rbState from(const BSONValue& document);
    BSONObject toBson() const;
};

struct rbStateWithIndex {
    rbState state;
    int index = 0;  ///< Among the level's blocks.

    static rbStateWithIndex from(const BSONValue& document);
    BSONObject toBson() const;
};

struct Ray {
    Vec2 pos;
    Vec2 dir;

    static Ray from(const BSONValue& document);
    BSONObject toBson() const;
};

struct TouchInfo {
    static constexpr int mouseId = 10000;

    int id = 0;
    Vec2 pos;  ///< Pixels.
    engine::input::TouchPhase phase = engine::input::TouchPhase::Began;

    static TouchInfo from(const BSONValue& document);
    BSONObject toBson() const;
};

struct MushroomGrow {
    Ray ray;
    int id = 0;

    static MushroomGrow from(const BSONValue& document);
    BSONObject toBson() const;
};

}  // namespace payloads

}  // namespace quillon
