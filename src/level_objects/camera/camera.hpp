#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The game's one camera. After all per-frame work it closes in on its target or its point, lets
/// an extra rule adjust the result, and keeps the visible frame of the plane z = 0 inside its
/// bounds.
class KXCamera : public engine::Component {
public:
    static constexpr float FOV_DEGREE = 60.0f;
    /// On narrower screens the camera backs away, to show the width of this one.
    static constexpr float MinScreenRatio = 1.5f;
    static constexpr float minScreenRatio = MinScreenRatio;
    /// As a tightness, asks for the default approach rates.
    static constexpr Vec3 defaultTightness{engine::notSet, engine::notSet, engine::notSet};

    enum class State { followingTarget, stayingAtPoint };
    enum class UserState { Zoomed, Normal };

    struct speedState {
        Ref<engine::Transform> target;
        Vec2 lastPos;
        Vec2 velocity;  ///< Smoothed, in units a second.
        Vec2 lastAppliedOffset;
        float velocityEffector = 1.0f;  ///< Scales the look-ahead.
    };

    /// One move, as the extra rule sees it. A rule may change the first two fields.
    struct CameraPosModifyArgs {
        Vec3 newCameraPos;
        Quat newRotation;  ///< Kept from move to move while the rule stays the same.
        Vec3 oldCameraPos;
        Vec3 targetPos;
        Vec2 halfFrameSize;
        bool immediateMode = false;  ///< A jump to the target rather than a step toward it.
        Vec2 lastAppliedOffset;

        void setProperties(bool immediate, Vec3 oldPos, Vec3 newPos, Vec3 target, Vec2 halfFrame,
                           Vec2 appliedOffset);
    };

    using Rule = Callback<void(CameraPosModifyArgs& args)>;

    Vec3 point;
    float defaultZ = 0.0f;
    Vec2 minBounds{-engine::infinity};
    Vec2 maxBounds{engine::infinity};
    float yOverZ = -1.1547005f;  ///< Minus the frame's height for each unit of distance.
    float ZoomedZ = -8.5f;
    Vec2 followFuturoPos{0.4f, 0.2f};  ///< Seconds of the target's velocity to look ahead.
    Vec2 maxFutureOffset{3.5f, 3.5f};
    State _state = State::followingTarget;
    std::vector<Ref<engine::Camera>> extraCameras;
    speedState _speedState;
    Vec2 offset;
    Vec2 followAmount{1.0f};  ///< For each axis: 1 follows the target, 0 stays at `point`.
    /// The fraction of the distance that is closed in a sixtieth of a second.
    Vec3 currentApproachRate{0.027f, 0.027f, 0.02f};
    Vec3 approachRate{0.027f, 0.027f, 0.02f};
    Event<KXCamera&> postUpdate;

    /// Found on or above the main camera, and added to it when there is none.
    static Ref<KXCamera> Shared();

    engine::Transform& Tr() const { return transform(); }
    Ref<engine::Camera> cam() const;
    /// Local.
    Vec3 position() const { return transform().localPosition(); }
    void setPosition(Vec3 position) { transform().setLocalPosition(position); }

    const Rule& extraRule() const { return extraRule_; }
    void setExtraRule(Rule rule);

    Ref<engine::Transform> target() const { return target_; }
    /// A camera that loses its target stays where it is.
    void setTarget(engine::Transform* target);
    void releaseTarget();

    void followTarget(Vec3 followTightness, float targetVelocityEffector);
    void stayAtPoint(Vec3 newPoint, Vec3 followTightness = defaultTightness);
    /// NaN components take the default rate.
    void setCurrentApproach(Vec3 tightness);
    void goTargetImmediate();
    /// Moves along with a target that was teleported, without a visible jump.
    void shiftImmediate(Vec3 shift);

    Rect bounds() const { return Rect::fromCorners(minBounds, maxBounds); }
    void setBounds(const Rect& boundaries);
    Vec3 ensureBounds(Vec3 pos, Vec2 halfSize) const;

    bool userStateZoomed() const { return userState_ == UserState::Zoomed; }
    void setUserModeToNormal() { userState_ = UserState::Normal; }
    void setUserModeToZoomed() { userState_ = UserState::Zoomed; }
    void switchUserState();

    Vec3 targetPos();
    Vec3 getPosForTarget(float z, Vec2 extraOffset);
    void setCamPos(Vec3 pos, Vec3 targetPosition, bool immediateMode);

    /// From the z that suits a wide screen to the one for this screen, and back.
    float convertZ(float z) const;
    static float convertZ(float z, float screenRatio);
    float reverseConvertZ(float z) const;
    float CurrentZForAllScreens() const;

    Vec2 calculateHalfFrameSize() const { return calculateHalfFrameSizeAt(0.0f); }
    Vec2 calculateHalfFrameSizeAt(float z) const;
    Vec2 calculateHalfFrameSizeForDistance(float distance) const;
    /// What is visible at that depth.
    Rect frameAt(float z) const;

    /// One frame's step that covers the same ground each second at any frame rate.
    static float approach(float from, float target, float amount);
    /// One frame's step of a damped spring.
    static float spring(float from, float target, float& velocity, float damping, float frequency);
    static Vec2 spring2D(Vec2& velocity, Vec2 from, Vec2 target, float damping, float frequency);
    /// With `scaleForVR`, squeezes the picture to half its width.
    static void scaleMatrix(engine::Camera& camera, bool scaleForVR);

    static void describe(engine::TypeBuilder<KXCamera>& type);

private:
    void whenCreated() override;
    void afterFrame() override;

    float screenRatio() const;
    void updateSpeed();

    Rule extraRule_;
    UserState userState_ = UserState::Normal;
    CameraPosModifyArgs modifyArgs_;
    Ref<engine::Transform> target_;
};

}  // namespace quillon
