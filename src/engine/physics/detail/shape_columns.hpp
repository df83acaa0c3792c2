#pragma once

#include <vector>

#include "engine/physics/detail/outline.hpp"
#include "engine/scene/callback.hpp"

namespace engine::physics::detail {

class Shape;

/// Where a shape is filed in `ShapeColumns`.
struct ColumnSpan {
    int first = 0;
    int last = -1;
    bool filed = false;
    bool wide = false;  ///< Too wide, or too far out, for columns: looked at by every search.
};

/// The shapes of the world, filed in upright columns of equal width, so that a search near a
/// point looks only at the few shapes around it, however long the level. It answers the same
/// shapes as the broad phase, but in an order of its own: a caller whose answer could depend on
/// the order asks the broad phase.
class ShapeColumns {
public:
    static constexpr float width = 4.0f;  ///< Of a column, in units.

    /// Files a shape anew after its extent has changed.
    void place(Shape& shape);
    void remove(Shape& shape);

    /// Visits each filed shape whose extent meets `extent`, once. False, and nothing visited,
    /// when `extent` spans too many columns for them to help.
    bool forEachNear(const Extent& extent, FunctionRef<void(Shape&)> visit) const;

private:
    /// The column of `x`, if it is not too far out to have one.
    static bool columnOf(float x, int& column);
    void grow(int first, int last);

    std::vector<std::vector<Shape*>> columns_;
    int firstColumn_ = 0;  ///< The number of `columns_[0]`.
    std::vector<Shape*> wide_;
};

}  // namespace engine::physics::detail
