#pragma once

#include "foundation/actions/timed_callbacks.hpp"

namespace quillon {

class KXLevelSelectMenuUI;
class NVWalkingGameCharacter;
struct MapLevel;
struct MapWorld;

/// Moves the hero over the map like a puppet. He walks to a neighbouring stone of the same world,
/// and fades over to any other.
class KXLevelSelectCharacterRunner : public engine::Component {
public:
    enum class State { running, idle };

    Ref<NVWalkingGameCharacter> Holdrin;
    float characterVelocity = 0.0f;
    float maxWalkTime = 0.8f;
    float fadeDurationRate = 0.25f;  ///< Seconds to fade out, and again to fade in.

    Ref<MapLevel> currentLevel;  ///< Where he stands, or last stood.
    Ref<MapLevel> nextLevel;     ///< Where he is heading; the same when he stands still.

    void prepareForLevelData(KXLevelSelectMenuUI& map, MapLevel& level);
    /// False when he is heading there already or, unless `forced`, stands there. A new move takes
    /// the place of the one under way, whose `onArrival` is never called.
    bool runCharacter(MapLevel& target, bool forced, Callback<> onArrival);
    /// To the nearest stone of another world.
    bool runToWorld(MapWorld& world, Callback<> onArrival);

    Vec3 getPos(const MapLevel& level) const;
    State state() const { return state_; }
    bool isRunning() const { return state_ != State::idle; }
    bool isStayingOnWorld(const MapWorld& world) const;
    bool isRunningPositiveDirection() const;
    /// None past either end of the map.
    Ref<MapLevel> getAdjacent(bool positive) const;

    static void describe(engine::TypeBuilder<KXLevelSelectCharacterRunner>& type);

private:
    void eachPhysicsStep() override;

    int stonesOnTheWayTo(const MapLevel& target) const;
    void runPath(MapLevel& target, bool isNeighbour, Callback<> onArrival);
    void runCharacterDirect(Vec2 destination, Callback<> onArrival);
    void fadeCharacter(Vec3 destination, Callback<> onArrival);
    void setAlpha(float alpha);

    Ref<KXLevelSelectMenuUI> levelSelectUI_;
    NVActionManager actionManager_;
    State state_ = State::idle;
    Color origialCharacterColor_;
};

}  // namespace quillon
