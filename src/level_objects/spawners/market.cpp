/*
 * Runs a market stall with a hint that opens as the hero comes near. The spawner places the stall
 * and listens to its trigger: entering notes the character and shows the hint, and leaving closes
 * it. An attack command given while the stall is open makes the character enter, plays the
 * greeting, and shows the items on the HUD after a delay taken from the greeting's length. The
 * noted character has to outlast that delay, as showItems releases him from the stall.
 */
#include "level_objects/spawners/market.hpp"

#include <algorithm>

#include "animation/controllers/cutout_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/market_items.hpp"
#include "hud/text/string_operations.hpp"
#include "menus/menu_manager.hpp"

namespace quillon {

namespace {

// Share of the greeting's play time that passes before the stall can be used again.
constexpr float greetingShareBeforeScreen = 0.27f;
/// The screen is up this long before the stall can be used again.
constexpr float screenLead = 0.05f;

}  // namespace

void KXMarket::whenCreated() {
    NVCumulativeTriggerNotifier::whenCreated();
    setAnimActive(false);
}

void KXMarket::showTutorial() {
    // The object has to be active before its animation is played, as it is hidden while the hint
    // is closed.
    setAnimActive(true);
    orvexAnim->play(tutorialOpenAnim);
    tutorialState_ = TutorialState::open;
    // The text is fitted on the first showing only, because setHint multiplies whatever scale the
    // label has by then.
    if (!std::exchange(textSetted_, true)) {
        setHint();
    }
}

void KXMarket::setHint() {
    const std::string hint = localized(marketHintTextKey);
    // A language that can wrap is broken into lines of textAreaWidth; any other stays on one line
    // and is shrunk to fit.
    if (NVLocalizationStrings::Shared()->canActiveLanguageWrap()) {
        StringOperations::setText(*tutorialText, hint, textAreaWidth);
        return;
    }
    tutorialText->text = hint;
    const float fit =
        std::min(1.0f, textAreaWidth / StringOperations::getLocalWidth(*tutorialText));
    tutorialText->transform().setLocalScale(tutorialText->transform().localScale() * fit);
}

void KXMarket::closeTutorial(KXMap& map) {
    tutorialState_ = TutorialState::closing;
    map.addAction(orvexAnim->play(tutorialCloseAnim)->length(), nullptr, bind([this] {
                      // If the hero comes back before the closing clip ends, showTutorial has set
                      // the state to open, and this late callback must not hide the hint.
                      if (tutorialState_ == TutorialState::closing) {
                          tutorialState_ = TutorialState::closed;
                          setAnimActive(false);
                      }
                  }));
}

void KXMarket::setAnimActive(bool active) {
    orvexAnim->object().setActive(active);
}

void KXMarket::describe(engine::TypeBuilder<KXMarket>& type) {
    type.base<NVCumulativeTriggerNotifier>()
        .field("anim", &KXMarket::anim)
        .field("open", &KXMarket::open)
        .field("orvexAnim", &KXMarket::orvexAnim)
        .field("tutorialOpenAnim", &KXMarket::tutorialOpenAnim)
        .field("tutorialCloseAnim", &KXMarket::tutorialCloseAnim)
        .field("tutorialText", &KXMarket::tutorialText)
        .field("textAreaWidth", &KXMarket::textAreaWidth)
        .field("marketHintTextKey", &KXMarket::marketHintTextKey)
        .field("contentRoot", &KXMarket::contentRoot);
}
ENGINE_REGISTER(KXMarket);

void KXMarketSpawner::init(KXMap& map) {
    // Commands arrive from the start of the level, so walkToTarget itself has to check that the
    // stall is open.
    map.onInput.add(bind(&KXMarketSpawner::walkToTarget));
    setEnabled(false);
    map_ = map;
    market_ = spawnMarket(&map.transform());
    if (market_) {
        // The listener is found by name, so this string has to match the one registered in
        // describe.
        market_->setListener(this, "reflectionCollision");
    }
}

Ref<KXMarket> KXMarketSpawner::spawnMarket(engine::Transform* parent) const {
    // Without a stall to copy, the node stays idle: init then sets no listener.
    if (!marketRes) {
        return nullptr;
    }
    const auto made = engine::instantiate(marketRes, parent);
    made->transform().setLocalPosition(pos3());
    setFlipped(*made->contentRoot, flipped);
    return made;
}

void KXMarketSpawner::setFlipped(engine::Transform& content, bool flipped) {
    // Mirrors only if the sign of x is wrong, so calling it twice is harmless: x = 1 with
    // `flipped` becomes -1, and a second call leaves it there.
    if ((content.localScale().x > 0) == flipped) {
        content.setLocalScale(content.localScale() * Vec3(-1, 1, 1));
    }
}

Ref<engine::Transform> KXMarketSpawner::spawnObject(engine::Transform* parent) {
    const auto made = spawnMarket(parent);
    return made ? &made->transform() : nullptr;
}

void KXMarketSpawner::reflectionCollision(engine::Collider* other, bool entered) {
    // Skips a notice that changes nothing, so the hint's animations don't start over.
    if (entered == open()) {
        return;
    }
    if (!entered) {
        // `chr_` is kept on leaving, because a showItems that is already scheduled still calls it.
        market_->closeTutorial(*map_);
        setEnabled(false);
        return;
    }
    // A collider that belongs to no character leaves `chr_` null and the stall closed.
    chr_ = KXCharacter2::getCharacterFromCollider(other);
    if (chr_) {
        setEnabled(true);
        market_->showTutorial();
    }
}

void KXMarketSpawner::walkToTarget(const WalkArgs& command) {
    const bool asked =
        open() && command.type == walkType::attack && engine::time::now() >= nextEnterTime_;
    // enterMarket comes last since it acts on the character: it is called only when all else
    // allows it, and it may still refuse. Each success is paired with the exitMarket in showItems.
    if (!asked || !chr_ || !chr_->enterMarket()) {
        return;
    }
    market_->anim->PlayOneTime(KXMarket::greetingGroup);
    market_->open();

    // Read after PlayOneTime, so that it measures the greeting. A greeting of 2 s gives a wait of
    // 0.54 s: the items show at 0.49 s, and the next attack counts from 0.54 s.
    const float wait = market_->anim->getCurrentAnimsPlayTime() * greetingShareBeforeScreen;
    nextEnterTime_ = engine::time::now() + wait;
    map_->addAction(wait - screenLead, nullptr, bind(&KXMarketSpawner::showItems));
}

void KXMarketSpawner::showItems() {
    // Ends the stay begun by enterMarket before the HUD takes over with the items.
    chr_->exitMarket();
    KXLevelContext::Shared()->menuManager->gameHud->showItems(*itemSet,
                                                              market_->transform().position());
}

void KXMarketSpawner::describe(engine::TypeBuilder<KXMarketSpawner>& type) {
    type.base<KXModifierPos>()
        .field("marketRes", &KXMarketSpawner::marketRes)
        .field("flipped", &KXMarketSpawner::flipped)
        .field("itemSet", &KXMarketSpawner::itemSet)
        .method("reflectionCollision", &KXMarketSpawner::reflectionCollision);
}
ENGINE_REGISTER(KXMarketSpawner);

}  // namespace quillon
