/*
 * Files each shape under all the columns that its extent crosses, or in one wide list if it has
 * too many or lies too far out. The span it was filed under is kept in the shape itself, and
 * `remove` goes by that span, so the extent may already have changed by then. A search reads the
 * wide list and its own few columns, and tests the exact extents.
 */
#include "engine/physics/detail/shape_columns.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/shape.hpp"

namespace engine::physics::detail {
namespace {

/// Beyond this a shape or a search is wide: columns would cost more than they save.
constexpr int mostColumns = 64;
/// Columns reach this far from the origin either way, in units; anything further out is wide.
constexpr float farthest = 1e6f;

}  // namespace

bool ShapeColumns::columnOf(float x, int& column) {
    // Written as a negation so that NaN is refused too. The limit also keeps the cast below within
    // the range of an int.
    if (!(std::abs(x) <= farthest)) {
        return false;
    }
    // Rounds down, not toward zero: with a width of 4, x = -1 is in column -1 and x = 1 in column
    // 0.
    column = static_cast<int>(std::floor(x / width));
    return true;
}

void ShapeColumns::place(Shape& shape) {
    ColumnSpan wanted;
    const bool fits = columnOf(shape.extent.min.x, wanted.first) &&
                      columnOf(shape.extent.max.x, wanted.last) &&
                      wanted.last - wanted.first < mostColumns;
    wanted.wide = !fits;
    const ColumnSpan& now = shape.columnSpan;
    // A shape that moves within its columns keeps its entries. For a wide one the column numbers
    // do not count, and may be only partly filled in.
    if (now.filed && now.wide == wanted.wide &&
        (wanted.wide || (now.first == wanted.first && now.last == wanted.last))) {
        return;
    }
    remove(shape);
    wanted.filed = true;
    if (wanted.wide) {
        wide_.push_back(&shape);
    } else {
        grow(wanted.first, wanted.last);
        for (int column = wanted.first; column <= wanted.last; ++column) {
            columns_[column - firstColumn_].push_back(&shape);
        }
    }
    shape.columnSpan = wanted;
}

void ShapeColumns::remove(Shape& shape) {
    // The span is reset at once, so removing a shape that is not filed does nothing.
    const ColumnSpan span = std::exchange(shape.columnSpan, {});
    if (!span.filed) {
        return;
    }
    if (span.wide) {
        std::erase(wide_, &shape);
        return;
    }
    for (int column = span.first; column <= span.last; ++column) {
        std::erase(columns_[column - firstColumn_], &shape);
    }
}

// Makes room at either end. With columns 3 and 4 in place, a call for 1 to 6 puts two in front,
// makes `firstColumn_` 1, and adds two behind.
void ShapeColumns::grow(int first, int last) {
    if (columns_.empty()) {
        firstColumn_ = first;
    }
    if (first < firstColumn_) {
        columns_.insert(columns_.begin(), firstColumn_ - first, {});
        firstColumn_ = first;
    }
    const int end = firstColumn_ + static_cast<int>(columns_.size());
    if (last >= end) {
        columns_.resize(columns_.size() + (last - end + 1));
    }
}

bool ShapeColumns::forEachNear(const Extent& extent, FunctionRef<void(Shape&)> visit) const {
    int first = 0;
    int last = 0;
    // Settled before the first visit, so that a caller told false can search elsewhere without
    // seeing a shape twice.
    if (!columnOf(extent.min.x, first) || !columnOf(extent.max.x, last) ||
        last - first >= mostColumns) {
        return false;
    }
    for (Shape* shape : wide_) {
        if (shape->extent.meets(extent)) {
            visit(*shape);
        }
    }
    const int end = firstColumn_ + static_cast<int>(columns_.size());
    // Held to the columns that exist; with none, `end` equals `firstColumn_` and the loop does not
    // run.
    for (int column = std::max(first, firstColumn_); column <= std::min(last, end - 1); ++column) {
        for (Shape* shape : columns_[column - firstColumn_]) {
            // A shape in several of the columns is visited in the first of them.
            if (std::max(shape->columnSpan.first, first) == column && shape->extent.meets(extent)) {
                visit(*shape);
            }
        }
    }
    return true;
}

}  // namespace engine::physics::detail
