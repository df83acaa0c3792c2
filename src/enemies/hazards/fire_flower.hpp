#pragma once

#include "game/resources/resources.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXBasicBullet;
class TBAnimationController;
class WaitSec;

/// One kind of fire flower.
class KXFireFlowerData : public engine::Component {
public:
    struct Data {
        /// Group 0 idles and 1 shoots. An optional group 2 has a rapid-fire clip, and its ending.
        Ref<TBAnimationController> animController;
        KXResources::CommonType bulletType = KXResources::CommonType::FireFlowerFire;
        Ref<KXBasicBullet> bulletRes;
        float fireAnimDelay = 0.0f;  ///< From the start of the clip to the shot.
        float bulletOffset = 0.0f;   ///< Of the muzzle, along the flower's up axis.

        void prepare() const;
        static void describe(engine::TypeBuilder<Data>& type);
    };

    Data data;

    void prepare() const { data.prepare(); }

    static void describe(engine::TypeBuilder<KXFireFlowerData>& type);
};

/// Places a flower that shoots along its up axis, after each of `extraPeriods` and then `period`.
class KXFireFlower : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    enum class In { SetParent, Shoot, CancelShot };

    float period = 0.0f;
    std::vector<float> extraPeriods;
    float startDelay = 0.0f;
    float bulletVelocity = 0.0f;
    Ref<TBAnimationController> body;
    KXFireFlowerData::Data _data;  ///< Taken from `flowerData`, unless authored.
    Ref<KXFireFlowerData> flowerData;
    bool flipped = false;

    void init(KXMap& level) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXFireFlower>& type);

private:
    void eachFrame() override;
    void whenDestroyed() override { cancelShot(); }

    void shootWithAnimation();
    /// Answers whether this shot ends a rapid fire.
    bool startFireAnimation();
    void playSerialClip(int stateIndex) const;
    void fireBullet() const;
    void cancelShot();

    float time_ = 0.0f;  ///< Until the next shot.
    std::size_t nextIndex_ = 0;
    bool serialFireStarted_ = false;
    Ref<KXMap> map_;
    std::shared_ptr<WaitSec> ws_;
};

/// The same, as a kind of its own for levels to place.
class KXDragonFlower : public KXFireFlower {};

}  // namespace quillon
