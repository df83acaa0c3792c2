#pragma once

namespace engine::backend {

/// One corner of a triangle, as the vertex stage receives it.
struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

}  // namespace engine::backend
