#pragma once

#include <vector>

#include "foundation/collections/point_map.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// How a web looks and quivers.
class KXVibratingWebMaterial : public engine::Asset {
public:
    Ref<engine::Material> material;
    float defaultScl = 2;     ///< Of the texture and the radius.
    float vibratoinDump = 4;  ///< Seconds in which the quiver follows the body's speed.
    float maxVibrationMagnitude = 1.5f;
    float vibrationFrequency = 3;
    float radiusInLocalSpace = 2;
    float vibrationStopThresholdMagnitude = 0.1f;

    static void describe(engine::TypeBuilder<KXVibratingWebMaterial>& type);
};

/// A web that quivers round the first body in it. Only the points of its outline move.
class KXVibratingTrigger : public KXPolygonModifier, public KXSpawnerInterface {
public:
    enum class Out { Collider, Entered, Left };

    Ref<KXVibratingWebMaterial> material;  ///< Without one it is only a trigger.
    float scale = 1;

    void init(KXMap& map) override;
    Ref<engine::Mesh> mesh() const { return mesh_; }

    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform&) override {}

    static void describe(engine::TypeBuilder<KXVibratingTrigger>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    Ref<engine::Mesh> makeMesh() const;
    void handleCollision(engine::Collider* other, bool entering);
    void followBody();
    void shakeVertices();

    Ref<engine::Collider> collider_;
    Ref<engine::Mesh> mesh_;
    Norvak::PointMap<int> restingVertices_;
    std::vector<int> nearby_;

    bool quivering_ = false;
    Ref<engine::Body> rb_;
    Vec2 centre_;
    Vec2 strength_;
    float startTime_ = 0;
};

}  // namespace quillon
