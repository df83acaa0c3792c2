#pragma once

#include <vector>

#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXCoinBehaviour;

/// A row or shape of coins. Leave it disabled to have them appear only on an input; one that comes
/// while the level settles puts them in their places at once.
class KXMapCoins : public KXMapModifier, public KXStatefulInterface, public KXCoinSource {
public:
    enum class In { SetParent, StreamFrom, BurstFrom, AppearInOrder };
    enum class Out { CoinTaken, AllTaken };

    struct coin {
        Ref<KXCoinBehaviour> component;
        bool taken = false;
        bool noValue = false;  ///< Collected in an earlier completed run.
    };

    std::vector<Vec2> points;  ///< Relative to `pos`. Saves know a coin by its index here.
    Vec2 pos;
    Ref<KXMapObject> parent;
    float orderedSpawnPeriod = 0.4f;
    float z = 0;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    const std::vector<coin>& instances() const { return instances_; }
    bool spawnOnInit() const { return enabled(); }
    void setSpawnOnInit(bool spawn) { setEnabled(spawn); }

    SavedState State() const override;
    void setState(const SavedState& state) override;
    int CoinCount() const override { return static_cast<int>(points.size()); }
    void Serialize(std::vector<bool>& bits, int& index) const override;
    void Deserialize(const std::vector<bool>& bits, int& index) override;

    void settleIn(const KXMapElements& root) override;
    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    Vec3 getRealPosForEditor(const KXMapElements* root) const override;
    void setRealPosFromEditor(const KXMapElements* root, Vec3 position) override;
    void setParent(const KXMapElements* root, KXMapObject* block);
    /// Moves `pos` to the middle of the points, and leaves the coins where they are.
    void centerize();

    static void describe(engine::TypeBuilder<KXMapCoins>& type);

private:
    void whenStarted() override;

    bool spawnCoin(int index);
    void pickUp(int index);
    void setCoinTaken(int index);
    void rideOn(engine::Transform& carrier);
    Vec3 toWorld(Vec2 offset) const;
    void playEffect(int effect, Vec3 position) const;

    void spawnFromPoint3(Vec3 start);
    void flowAlongPoints(Vec3 start, float elapsed, int& spawned);
    void spawnFromPoint4(Vec3 start);
    void flyToPoint(int index, Vec3 start, float progress);
    engine::Routine spawnOrdered();

    std::vector<coin> instances_;
    int coinsLeft_ = 0;
    Ref<engine::Transform> parentTr_;
    Ref<engine::Body> parentRb_;
    Ref<KXMap> map_;
};

}  // namespace quillon
