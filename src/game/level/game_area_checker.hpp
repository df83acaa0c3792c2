#pragma once

#include "game/level/trfull_object.hpp"

namespace quillon {

class KXMap;

/// Watches objects, and reports each one once when it has left the camera's bounds.
class KXGameAreaChecker : public KXTrfullObject {
public:
    /// Frames between two checks.
    static constexpr int UPDATE_PERIOD_IN_GAME_TICK = 7;

    struct obj;
    using Action = Callback<void(const obj& watched)>;

    struct obj {
        Ref<engine::Transform> tr;
        Action action;
        Vec2 halfSize;
    };

    std::vector<obj> objects;
    float upsideRemoveTolerance = 0.0f;  ///< Extra room above the top bound.

    static Ref<KXGameAreaChecker> construct(KXMap& map, float upsideTolerance);
    void init(KXMap& map, float upsideTolerance);

    void checkObjectLieveGameArea(engine::Transform& tr, Action action, Vec2 size);
    void destroyObjectIfLievesGameArea(engine::Transform& tr, Vec2 size);
    void stopChecking(const engine::Transform& tr);

private:
    void eachFrame() override;

    static void destroyObject(const obj& watched);
    bool isOutside(const obj& watched, Vec2 minBounds, Vec2 maxBounds) const;
    obj takeOut(std::size_t index);

    int leftUpdate_ = 0;
};

}  // namespace quillon
