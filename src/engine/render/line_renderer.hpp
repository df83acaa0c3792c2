#pragma once

#include <deque>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

/// A flat band along a row of points. The texture is stretched over its length, with u = 0 at the
/// start. Without a material, white is the neutral colour.
class RibbonRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// When set, takes the place of the material's texture.
    Ref<Sprite> sprite;

    Bounds bounds() const override;
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<RibbonRenderer>& type);

private:
    /// In world space, from the start.
    virtual std::vector<Vec3> path() const = 0;
};

/// A band through given points.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec3> points{Vec3(), Vec3()};
    bool worldSpace = true;

    static void describe(TypeBuilder<LineRenderer>& type);

private:
    std::vector<Vec3> path() const override;
};

/// A band that starts at its object and runs back through where that has been.
class TrailRenderer : public RibbonRenderer {
public:
    float time = 0.5f;  ///< How many seconds of game time a point lasts.
    float minPointDistance = 0.1f;

    void clear() { marks_.clear(); }

    static void describe(TypeBuilder<TrailRenderer>& type);

private:
    struct Mark {
        Vec3 position;
        float time;
    };

    void whenEnabled() override;
    void afterFrame() override;
    int afterFrameOrder() const override;
    std::vector<Vec3> path() const override;

    std::deque<Mark> marks_;  ///< Newest first.
};

}  // namespace engine
