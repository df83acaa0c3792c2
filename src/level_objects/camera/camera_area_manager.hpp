#pragma once

#include "level_objects/camera/camera_area.hpp"

namespace quillon {

class NVActionManager;

/// Picks the active camera area of a level, turns it into camera settings, and shakes the camera.
class KXCameraAreaManager : public engine::Component {
public:
    /// Frames that an area stays active without being reported.
    static constexpr int AREA_TOLERANCE_UPDATECOUNT = 4;

    /// Adjusts every camera move until it is done.
    class TimedCameraRule {
    public:
        virtual ~TimedCameraRule() = default;

        virtual bool isDone() const = 0;
        /// Answers the new position, and may also change the rotation in `args`.
        virtual Vec3 rule(KXCamera::CameraPosModifyArgs& args) = 0;
    };

    /// A triangle wave that starts at zero, under an envelope.
    class Shake : public TimedCameraRule {
    public:
        using Envelope = float (*)(float progress);

        float totalTime = 0.0f;
        Envelope amplitudeCurve = nullptr;  ///< Null for full amplitude throughout.
        float time = 0.0f;
        float frequency = 0.0f;

        bool isDone() const override { return time >= totalTime; }

    protected:
        void restart(float duration, float newFrequency, Envelope envelope);
        /// The wave as it is now; then moves on by a frame.
        float nextWave();
    };

    class CameraShake : public Shake {
    public:
        Vec3 shakeAmount;

        void setParameters(float duration, float newFrequency, Vec3 amount, Envelope envelope);
        Vec3 rule(KXCamera::CameraPosModifyArgs& args) override;
    };

    class RotationalCameraShake : public Shake {
    public:
        float shakeAmount = 0.0f;  ///< Radians.

        void setParameters(float duration, float newFrequency, float amount, Envelope envelope);
        Vec3 rule(KXCamera::CameraPosModifyArgs& args) override;
    };

    /// `defaultCameraZ` is a distance: the camera stands at its negative.
    static Ref<KXCameraAreaManager> contruct(engine::Transform& parent, float defaultCameraZ);
    void init(engine::Transform& parent, float defaultCameraZ);

    /// Reports, for this frame, that the followed body is inside the area.
    void characterStay(KXCameraArea& area);
    Ref<KXCameraArea> ActiveArea() const { return activeArea_; }

    /// Rules wait until an area has been active. One that is already listed stays listed once.
    void addTimedRule(std::shared_ptr<TimedCameraRule> rule);
    /// The two position shakes run independently, and rumble the gamepad.
    void shake(float time, float frequency, Vec3 shakeVector);
    void shake2(float time, float frequency, Vec3 shakeVector);
    void ratationalCameraShake(float time, float frequency, float radians);
    static float decreaseLinear(float progress) { return 1.0f - progress; }

private:
    void whenStarted() override;
    void eachFrame() override;
    void whenDisabled() override;
    void whenDestroyed() override;

    void setActiveArea(KXCameraArea* area);
    void clearTarget();
    void followAreaPoint();
    void startShake(const std::shared_ptr<CameraShake>& which, float time, float frequency,
                    Vec3 shakeVector);
    void applyRules(KXCamera::CameraPosModifyArgs& args);

    std::shared_ptr<NVActionManager> actionManager_;
    bool firstTime_ = true;
    /// Every area that wins on the frame of the first one jumps too, so that the level's first
    /// view is the one the winner asks for, whatever order the reports come in.
    int firstFrame_ = -1;
    Ref<KXCameraArea> activeArea_;
    int leftTolerance_ = 0;
    float defaultCameraZ_ = 0.0f;
    std::vector<std::shared_ptr<TimedCameraRule>> timedRules_;
    std::shared_ptr<CameraShake> shake_;
    std::shared_ptr<CameraShake> shake2_;
    std::shared_ptr<RotationalCameraShake> rotationalCameraShake_;
};

}  // namespace quillon
