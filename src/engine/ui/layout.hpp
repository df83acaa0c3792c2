#pragma once

#include "engine/ui/box.hpp"

namespace engine::ui {

/// A component that places boxes. Its canvas calls it each frame, after those below it.
class Arranger {
public:
    virtual ~Arranger() = default;
    virtual void arrange() = 0;
};

/// Places the boxes of its active children, in their order. One that fills it is a backdrop, and
/// stays.
class Layout : public Component, public Arranger {
public:
    Anchor align = Anchor::Center;  ///< Where they go when they do not fill the box.

    static void describe(TypeBuilder<Layout>& type);

protected:
    /// Kept until the next call.
    const std::vector<Box*>& items();

private:
    std::vector<Box*> items_;
};

/// Rows of equal cells, from the upper left.
class GridLayout : public Layout {
public:
    Vec2 cellSize{100.0f};
    Vec2 spacing;
    int columns = 0;  ///< 0 for as many as fit.

    void arrange() override;
    static void describe(TypeBuilder<GridLayout>& type);
};

/// A column from the top down. Each item keeps its own height and its place across.
class VerticalLayout : public Layout {
public:
    float spacing = 0.0f;
    float padding = 0.0f;     ///< Above the first and below the last.
    bool fitsHeight = false;  ///< Keeps its own box as tall as the column.

    void arrange() override;
    static void describe(TypeBuilder<VerticalLayout>& type);
};

}  // namespace engine::ui
