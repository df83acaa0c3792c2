#pragma once

#include <string>

#include "logic/graph/modifiers.hpp"
#include "logic/triggers/cumulative_notifier.hpp"

namespace quillon {

class KXCharacter2;
class KXMarketItemSet;
class TBAnimationController;
struct WalkArgs;

/// A trader's stall, with the bubble that tells how to trade.
class KXMarket : public NVCumulativeTriggerNotifier {
public:
    static constexpr int greetingGroup = 1;
    enum class TutorialState { closed, open, closing };

    Ref<TBAnimationController> anim;
    AuthoredEvent<> open;
    Ref<engine::ClipPlayer> orvexAnim;  ///< The bubble.
    std::string tutorialOpenAnim;
    std::string tutorialCloseAnim;
    Ref<engine::TextMesh> tutorialText;
    float textAreaWidth = 2;
    std::string marketHintTextKey = "market/guy/hint";
    Ref<engine::Transform> contentRoot;  ///< What is mirrored in a flipped market.

    void showTutorial();
    void closeTutorial(KXMap& map);
    void setAnimActive(bool active);
    TutorialState tutorialState() const { return tutorialState_; }

    static void describe(engine::TypeBuilder<KXMarket>& type);

private:
    void whenCreated() override;
    void setHint();

    TutorialState tutorialState_ = TutorialState::closed;
    bool textSetted_ = false;
};

/// Places a market, and opens its screen when the hero attacks there. It is enabled while he is
/// there.
class KXMarketSpawner : public KXModifierPos, public KXSpawnerInterface {
public:
    Ref<KXMarket> marketRes;
    bool flipped = false;
    Ref<KXMarketItemSet> itemSet;

    void init(KXMap& map) override;
    bool open() const { return enabled(); }
    Ref<KXMarket> market() const { return market_; }

    Ref<KXMarket> spawnMarket(engine::Transform* parent) const;
    static void setFlipped(engine::Transform& content, bool flipped);
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXMarketSpawner>& type);

private:
    void reflectionCollision(engine::Collider* other, bool entered);
    void walkToTarget(const WalkArgs& command);
    void showItems();

    Ref<KXMarket> market_;
    float nextEnterTime_ = 0;
    Ref<KXMap> map_;
    Ref<KXCharacter2> chr_;
};

}  // namespace quillon
