#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Where a stroke would grow its mushroom.
struct growMushrommParams {
    enum class Type { None, CanGrow, CantGrowArea, Cleared };

    Vec2 start;
    Vec2 end;  ///< One unit from `start`, in the direction of growth.
    Ref<engine::Body> rb;
    Vec2 firstPoint;
    bool downGesture = false;
    Type type = Type::None;
    Vec2 groundNormal;

    bool CanGrowMushroom() const { return type == Type::CanGrow; }
    void setCanGrowMushroom(bool can) { mark(Type::CanGrow, can); }
    bool CantGrowArea() const { return type == Type::CantGrowArea; }
    void setCantGrowArea(bool cant) { mark(Type::CantGrowArea, cant); }

private:
    void mark(Type which, bool set);
};

/// Finds the place nearest `originalStart` at which the line from `first` to `end` comes out of
/// growable ground. Answers `gmp` when there is none, or the line is under 0.8 long.
///
/// From its first use on, no physics query of the game hits triggers.
growMushrommParams simpleGrowMushroomPosition(Vec2 originalStart, Vec2 first, Vec2 end,
                                              int layerMask, growMushrommParams gmp = {});

}  // namespace quillon
