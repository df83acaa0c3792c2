#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// One coordinate of a path. Authored as the curve alone.
struct CurveWrapper {
    engine::Curve curve;

    operator const engine::Curve&() const { return curve; }
    void readFrom(const engine::Node& node, engine::Reader& reader) { reader.read(node, curve); }
};

enum class PathDirection : std::uint8_t { Idle, GoingUP, GoingDown };

/// What all path trackers have: curves for x, y and rotation over a progress from 0 to 1.
class PathModifier : public KXModifierPos {
public:
    std::vector<CurveWrapper> posCurves;
    engine::Curve rotationCurve;
    bool rotEnabled = false;

    /// Before any placement.
    Vec2 curvePoint(float progress) const;
    std::string IconGizmoName() const override { return "SplineIco"; }

    static void describe(engine::TypeBuilder<PathModifier>& type);

protected:
    /// Inserts a key with that time and value and the slopes of `settings`.
    static void addKey(engine::Curve& curve, float time, float value,
                       engine::Curve::Key settings = {});
};

/// A path that is placed in the level, or on a transform. Its rotation curve is in radians.
class BaseSplineTracker : public PathModifier {
public:
    /// A body that would have to go faster than this is put at its point instead.
    static constexpr float MAX_VELOCITY = 50;

    /// The keys whose slopes an editor reuses, by the name of their curve.
    struct KFList {
        static constexpr const char* POS_X = "pos_x";
        static constexpr const char* POS_Y = "pos_y";
        static constexpr const char* ROT = "rot";

        std::map<std::string, engine::Curve::Key> keys;

        engine::Curve::Key get(const std::string& name) const;
        bool copyTo(engine::Curve::Key& target, const std::string& name) const;
    };

    float period = 4;  ///< Seconds from one end to the other.
    Ref<engine::Transform> parent;
    /// Off, `pos` is in the level's space although there is a parent.
    bool calculateParentInEditor = true;
    bool transformRotationForParent = false;

    void init(KXMap& map) override;
    void settleIn(const KXMapElements& root) override;
    virtual Ref<engine::Transform> TrackerTr() const = 0;

    Vec2 offset() const;
    Vec2 toReal(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    Vec2 evaluatePosByTimeRate(float progress) const { return toReal(curvePoint(progress)); }
    float evaluateRotByTimeRate(float progress) const { return rotationCurve.evaluate(progress); }

    /// The node stays where it is in the world.
    void setParent(engine::Transform* frame);
    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    void setTrackerProgressForEditor(float progress);
    void addKeyframeForProgress(float progress, Vec2 point, float rotation, bool addToRotation,
                                const KFList& saved);

    static void describe(engine::TypeBuilder<BaseSplineTracker>& type);

protected:
    /// Gives the body the velocity that takes it there in one step, or else puts it there.
    static void driveTo(engine::Body& body, Vec2 point);

private:
    Ref<const KXMapElements> map_;
};

}  // namespace quillon
