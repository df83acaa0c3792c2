#pragma once

#include "foundation/core.hpp"

namespace quillon::TileMap1 {

/// A cell, or a size in columns (x) and rows (y). Authored as [x, y].
struct int2 {
    int x = 0;
    int y = 0;

    int area() const { return x * y; }
    int2 clone() const { return *this; }

    int& operator[](int axis) { return axis == 0 ? x : y; }
    int operator[](int axis) const { return axis == 0 ? x : y; }
    int2 operator+(int2 other) const { return {x + other.x, y + other.y}; }
    int2 operator-(int2 other) const { return {x - other.x, y - other.y}; }
    int2 operator*(int factor) const { return {x * factor, y * factor}; }
    /// Truncates toward zero.
    int2 operator*(float factor) const {
        const Vec2 scaled = toVector() * factor;
        return {engine::truncateToInt(scaled.x), engine::truncateToInt(scaled.y)};
    }
    bool operator==(const int2&) const = default;
    Vec2 toVector() const { return Vec2(x, y); }

    void readFrom(const engine::Node& node, engine::Reader& reader) {
        const auto pair = reader.read<std::array<int, 2>>(node);
        *this = {pair[0], pair[1]};
    }
};

}  // namespace quillon::TileMap1
