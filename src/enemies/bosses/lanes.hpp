#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Sends bodies across a rectangle in horizontal lanes, each along a curve of distance over time.
class KXRockBossAcceleratingObjects : public KXModifierPos {
public:
    /// An unlisted port is SetDirection: to the right when above 0.
    enum class In { SetDirection, SetKind, ThrowOnLane, SetPosition, StopAll };
    /// A point, and then the kind, when a throw is ordered and when it ends.
    enum class Out { OrderedAt, EndedAt, OrderedKind, EndedKind };

    static constexpr float ACTION_CASH_CLEAR_MIN_PERIOD = 3.0f;

    /// One kind of body, and its pool.
    struct ObjectResources {
        Ref<engine::Body> rb;  ///< In the level. The others are copies of it.
        int cashCount = 0;     ///< How many can be out at once.
        std::vector<Ref<engine::Body>> objects;

        void fillPool();
        static void describe(engine::TypeBuilder<ObjectResources>& type);
    };

    Rect bounds;  ///< From the node. The lanes start at the node's own y, whatever this one's is.
    int laneCount = 0;
    float startOffset = 0.0f;    ///< Inside the edge where a body enters.
    float destroyOffset = 0.0f;  ///< Beyond the edge where it leaves.
    float spawnDelay = 0.0f;
    bool throwingRight = false;
    std::vector<ObjectResources> _objectResources;
    int nextType = 0;
    float movementTime = 2.0f;
    engine::Curve movementCurve;

    void init(KXMap& level) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXRockBossAcceleratingObjects>& type);

private:
    struct Throw {
        int kind = 0;
        Vec2 entry;
        float endX = 0.0f;
    };

    void whenStarted() override;
    void throwOnLane(int lane);
    void enter(const Throw& order);
    void finish(engine::Body& body, int kind);
    void forgetFinished();
    void stopAll();

    Ref<KXMap> map_;
    std::vector<NVActionManager::Handle> actions_;        ///< Throws that have yet to enter.
    std::vector<NVActionManager::Handle> actionsToStop_;  ///< Bodies under way.
    float lastclearTime_ = 0.0f;
};

/// Hands out, lane by lane, the next depth of a list, so that a lane's things never share one.
class KXBossDescendingLanesZPicker : public KXModifierPos {
public:
    /// With the lane. Any other port starts all lanes over.
    enum class In { Pick };
    enum class Out { Depth };

    std::vector<float> zs;
    int laneCount = 0;

    void init(KXMap& /*map*/) override { startOver(); }
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXBossDescendingLanesZPicker>& type);

private:
    void startOver() { orders_.assign(std::max(laneCount, 0), 0); }

    std::vector<std::size_t> orders_;
};

}  // namespace quillon
