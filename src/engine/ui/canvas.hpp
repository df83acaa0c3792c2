#pragma once

#include "engine/ui/box.hpp"

namespace engine::ui {

class CanvasPainter;

/// The root of a screen: draws the graphics below it in tree order and lets pointers reach them.
///
/// It stands in front of its camera and its box covers the view. One inside another canvas, or
/// `inWorld`, stays where it is put, and only has its own sorting order.
class Canvas : public Component {
public:
    float planeDistance = 5.0f;
    int sortingOrder = 0;  ///< Shared with every other renderer.
    bool inWorld = false;
    bool takesPointer = true;

    /// The main camera, unless another was given.
    Ref<Camera> camera() const;
    void setCamera(Ref<Camera> camera);
    /// Pixels to the canvas unit.
    float scaleFactor() const;
    void setScaleFactor(float factor);

    /// Moves in front of the camera now. Every frame does so after `afterFrame`.
    void followCamera();
    /// The topmost graphic under a pixel that takes pointers.
    Ref<Graphic> graphicAt(Vec2 pixel) const;
    /// The topmost such graphic of any canvas.
    static Ref<Graphic> topmostAt(Vec2 pixel);
    /// How many times its mesh has been built.
    int rebuildCount() const;

    static void describe(TypeBuilder<Canvas>& type);

private:
    friend class CanvasList;

    void whenEnabled() override;
    void whenDisabled() override;
    void refresh();
    Ref<Canvas> outer() const;

    Ref<Camera> camera_;
    float scaleFactor_ = 1.0f;
    Ref<CanvasPainter> painter_;
};

/// Scales its canvas so that a reference size just fits on the screen.
class CanvasScaler : public Component {
public:
    Vec2 reference{1024.0f, 720.0f};

    float factorFor(Vec2 screenSize) const;
    static void describe(TypeBuilder<CanvasScaler>& type);
};

/// Fades everything below it, and can put it out of use.
class Group : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool takesPointer = true;  ///< When off, pointers pass through.

    void setAlpha(float value) { alpha = value; }
    static void describe(TypeBuilder<Group>& type);
};

/// Cuts the graphics below it, and their pointer hits, to its box.
class Mask : public Component {};

}  // namespace engine::ui
