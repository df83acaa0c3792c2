#pragma once

#include "level_objects/effects/effect_part.hpp"

namespace quillon {

class AbstractAction;
class KXCamera;
class NVAnimationController;

/// A trail, which draws in its tail when it is stopped.
class NVFETrail : public NVFEComponent {
public:
    Ref<engine::TrailRenderer> trail;

    void Play() override;
    void Stop() override;
    void Pause() override { Stop(); }
    bool isVisible() override;

    static void describe(engine::TypeBuilder<NVFETrail>& type);

private:
    void setUp() override;

    void stopFading();

    std::shared_ptr<AbstractAction> fade_;
    float time_ = 0.0f;  ///< The trail's full length, in seconds.
};

/// Keeps its effect in play for as long as a renderer is in view.
class NVFERenderer : public NVFEComponent {
public:
    Ref<engine::Renderer> Renderer;

    bool isVisible() override;

    static void describe(engine::TypeBuilder<NVFERenderer>& type);
};

/// Turns an object to a new angle each time its effect plays.
class NVFERandomRotation2D : public NVFEComponent {
public:
    Ref<engine::Transform> tr;
    float min = 0.0f;  ///< Degrees.
    float max = 360.0f;

    void Play() override;

    static void describe(engine::TypeBuilder<NVFERandomRotation2D>& type);
};

/// A splash that flies onto the screen, sticks there and fades.
class KXScreenSplash : public NVFEComponent {
public:
    Ref<NVAnimationController> animController;  ///< Its group 0 sets the duration.
    float cameraOffset = 0.0f;                  ///< How far in front of the camera it sticks.

    void Play() override;
    void Stop() override { setEnabled(false); }
    bool isVisible() override { return enabled(); }

    static void describe(engine::TypeBuilder<KXScreenSplash>& type);

private:
    void setUp() override;
    void whenDisabled() override;

    void followCamera();
    Vec3 splashPoint() const;

    Vec3 originalLocalPos_;
    Vec3 totalOffset_;
    float progress_ = 0.0f;
    float frequency_ = 0.0f;
    Ref<KXCamera> camera_;
};

}  // namespace quillon
