#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCamera;

/// A chase: while enabled, it drives the camera's left bound onward with something riding on it.
class KXMapFollowingLimit : public KXModifierPos, public KXSpawnerInterface {
public:
    enum class In { Enable, Disable };

    Ref<engine::Transform> objectRes;       ///< Rides the left bound.
    Ref<engine::Transform> frontObjectRes;  ///< Rides the right one.
    float minVelocity = 3;
    float springDistance = 7;  ///< The hero's lead beyond which the bound catches up.
    float ySpringLimit = 3;    ///< The most that the riders stand above the frame's bottom.
    float spring = 0.05f;      ///< The share of that lead made up each frame.
    bool updateMaxCameraLimit = false;  ///< Keeps the right bound one screen ahead.
    float scaleMultiplayer = 1;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXMapFollowingLimit>& type);

private:
    void eachFrame() override;

    Ref<engine::Transform> spawnRider(const Ref<engine::Transform>& original,
                                      engine::Transform* parent) const;
    void advanceBounds(KXCamera& camera) const;

    Ref<engine::Transform> objNormal_;
    Ref<engine::Transform> objFront_;
    Ref<KXMap> map_;
};

}  // namespace quillon
