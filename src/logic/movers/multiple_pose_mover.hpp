#pragma once

#include <map>

#include "foundation/actions/settling.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "logic/movers/pose_mover.hpp"

namespace quillon {

/// Moves any number of bodies between poses, which may ride on a parent body.
///
/// With n poses, input i sends the current body to pose i, and input n + i the body that it
/// carries.
class PMMoveToPosesMultiple : public PoseModifier {
public:
    static constexpr int MAX_POSE_SLOTS_COUNT = 512;
    enum class In {
        StopAll = MAX_POSE_SLOTS_COUNT,
        SetBody,
        GoToPose,
        JumpToPose,
        GetPosePosition
    };
    enum class Out { Stepped };

    Ref<engine::Body> tracker;  ///< The current body.
    Ref<engine::Body> parent;

    Value handleInput(int port, const Value& payload) override;

    engine::Transform& getParentTransfom(const KXMap& map) const;
    /// The node stays where it is in the world.
    void setParent(const KXMapElements* root, engine::Transform* space);
    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    void setTransformForEditor(const KXMapElements* root, engine::Transform* space) override;

    static void describe(engine::TypeBuilder<PMMoveToPosesMultiple>& type);

private:
    /// One body's way to a pose, in the parent's frame.
    struct Move {
        Ref<engine::Body> body;
        int bodyId;
        Vec2 start;
        float startRotation;
        Pose goal;
    };

    void eachPhysicsStep() override;

    void moveToPose(int index, engine::Body& body);
    /// While the level settles, unless the body's chain of poses has come round to this one.
    bool settlesAt(int index, const engine::Body& body) const;
    void advance(const Move& move, float progress);
    void arrive(const Move& move);
    void goOnFrom(const Pose& pose, engine::Body& body);
    void teleportToPose(int index);
    void placeAtPose(int index, engine::Body& body);
    void finishAction(int bodyId);
    void schedule(int bodyId, float seconds, Callback<void(float)> progress, Callback<> finish);
    Vec2 toWorld(Vec2 point) const;
    float parentRotation() const;

    NVActionManager actions_;
    std::map<int, NVActionManager::Handle> actionPerRb_;
    /// Bodies, by their instance ids, and poses put at once, in turn.
    SettledChain<std::pair<int, int>> settledChain_;
};

}  // namespace quillon
