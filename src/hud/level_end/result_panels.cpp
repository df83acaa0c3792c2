/*
 * Implements the result panels of the level-end screen: coins, a badge, a badge with a clock, and
 * hard coins. setProgress puts a panel into its starting state, clearing what an interrupted
 * showing may have left, and keeps the values that the animation needs. doAnimations then
 * schedules its work through the screen, whose action manager holds back the next panel until that
 * work is done. Callbacks may schedule further steps, such as the flight of a new best or the next
 * hard coin, and so prolong the wait.
 */
#include "hud/level_end/result_panels.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/actions/action.hpp"
#include "game/level/map.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

namespace {

using engine::ui::Text;

// On the coin panel the count and the fill start together, so a new best flies from second 1 to
// 1.5 while the fill runs on to second 3.
constexpr float countSeconds = 1.0f;
constexpr float fillSeconds = 3.0f;
constexpr float flightSeconds = 0.5f;
// Slightly under 1, so that float rounding in the fraction cannot keep a full result from earning
// the badge.
constexpr float fullEnough = 0.99999f;

void stopEffect(NVFullEffect* effect) {
    if (effect) {
        effect->setEnabled(false);
    }
}

void restartEffectAfter(KXGameOverMenuUI& screen, float delay, NVFullEffect* effect) {
    if (effect) {
        // The delay is an action with nothing to update, so the screen waits for it before it
        // starts the next panel. A panel without an effect adds no wait.
        screen.doSimpleAction(delay, {}, effect->bind(&NVFullEffect::restart));
    }
}

std::string wholeNumber(float value) {
    return fmt::to_string(engine::roundToInt(value));
}

/// A count, the best so far, and the copy of the count that flies onto the best when it beats it.
struct Tally {
    Ref<Text> counted;
    Ref<Text> best;
    Ref<Text> flying;

    void reset(const std::string& start, const std::string& oldBest) const {
        best->text = oldBest;
        // A flight fades the old best to alpha 0, so it is made visible again here, both after a
        // flight and for a new showing.
        best->setAlpha(1.0f);
        counted->text = flying->text = start;
        flying->object().setActive(false);
    }

    // Moves, recolours and rescales the copy from the count to the best while the old best fades
    // out. At progress 0.25 the copy has gone a quarter of the way and the old best is at alpha
    // 0.75.
    void fly(KXGameOverMenuUI& screen) const {
        flying->text = counted->text;
        flying->object().setActive(true);
        // The Tally is captured by value because callers use a temporary, which is gone before the
        // flight's first update. The colour of the best is taken once, so that its fading does not
        // affect the copy.
        const auto step = [*this, bestColor = best->color()](float progress) {
            const engine::Transform& from = counted->transform();
            const engine::Transform& to = best->transform();
            flying->setColor(engine::lerp(counted->color(), bestColor, progress));
            flying->transform().setLocalPosition(
                engine::lerp(from.localPosition(), to.localPosition(), progress));
            flying->transform().setLocalScale(
                engine::lerp(from.localScale(), to.localScale(), progress));
            best->setAlpha(1.0f - progress);
        };
        // Puts the copy at the start right away, so that it does not appear where an earlier
        // flight left it.
        step(0.0f);
        screen.doSimpleAction(flightSeconds, step,
                              [*this] { reset(std::string(counted->text), counted->text); });
    }
};

}  // namespace

int KXGameOverMenuCoins::objectiveId() const {
    return KXMap::COLLECT_COIN_OBJECTIVE_INDEX;
}

void KXGameOverMenuCoins::setProgress(const ObjectiveChange& change) {
    ObjectiveMenu::setProgress(change);
    stopEffect(coinRiseEffect);
    stopEffect(badgeTakeEffect);
    showBadge(false);
    // The count starts at zero and the best at its value from before this run, so that the
    // animation can show the change.
    Tally{collectedCoinText, bestCoinText, replaceAnimText}.reset("0", wholeNumber(change.oldBest));

    const int total = engine::roundToInt(change.objectiveLimit);
    totalText->text = fmt::to_string(KXLevelProgressData::MinRequiredCoinForObjective(total));
    bestChanged_ = change.bestChanged;
    // The fill aims at the best result, not at this run's: with 30 coins now and an old best of
    // 45, the icon climbs for 45 while the counter stops at 30.
    collectedAmount_ = engine::roundToInt(change.newValue);
    coinPercentage_ = KXLevelProgressData::CalculateCoinPercentage(
        total, bestChanged_ ? collectedAmount_ : engine::roundToInt(change.oldBest));
    setFill(0.0f);
}

void KXGameOverMenuCoins::doAnimations(KXGameOverMenuUI& screen) {
    // The fill and the count run side by side, each with its own finishing step, and the screen
    // waits for both.
    coinRiseEffect->restart();
    screen.postAkEvent(akGoldFillStart);

    const auto fill = [this](float progress) {
        // The eased progress is scaled by the target fraction, so a fraction of 0.6 stops the icon
        // at 60 percent of its way.
        setFill(AbstractAction::BendProgress(AbstractAction::MoveType::EaseOut, progress) *
                coinPercentage_);
    };
    screen.doSimpleAction(fillSeconds, bind(fill), bind([this, &screen] {
                              stopEffect(coinRiseEffect);
                              // This tests the fraction of the best result, so a badge earned
                              // earlier appears again even after a run with fewer coins.
                              if (coinPercentage_ >= fullEnough) {
                                  badgeTakeEffect->setEnabled(true);
                                  showBadge(true);
                              }
                              screen.postAkEvent(akGoldFillEnd);
                          }));

    const auto count = [this](float progress) {
        // A count of 60 shows 15 at progress 0.25.
        collectedCoinText->text = wholeNumber(collectedAmount_ * progress);
    };
    screen.doSimpleAction(
        countSeconds, bind(count), bind([this, &screen] {
            // Without a new best the old one stays as it is and nothing flies.
            if (bestChanged_) {
                Tally{collectedCoinText, bestCoinText, replaceAnimText}.fly(screen);
            }
        }));
}

void KXGameOverMenuCoins::setFill(float fill) {
    engine::Transform& icon = coinIcon->transform();
    // Only the height changes. From a bottom of -40 to a top of 60, a fill of 0.5 gives 10.
    icon.setLocalPosition2D(
        {icon.localPosition().x, engine::lerpUnclamped(coinImageBottomPos, coinImageTopPos, fill)});
}

// The fill icons and the badge take each other's place, so exactly one of the two sides is active.
void KXGameOverMenuCoins::showBadge(bool earned) {
    for (const Ref<engine::ui::Box>& icon : fillIcons) {
        icon->object().setActive(!earned);
    }
    badgeImage->object().setActive(earned);
}

void KXGameOverMenuCoins::describe(engine::TypeBuilder<KXGameOverMenuCoins>& type) {
    // Registers the base's hint position and hint method along with the panel's own fields.
    type.base<ObjectiveMenu>()
        .field("bestCoinText", &KXGameOverMenuCoins::bestCoinText)
        .field("collectedCoinText", &KXGameOverMenuCoins::collectedCoinText)
        .field("replaceAnimText", &KXGameOverMenuCoins::replaceAnimText)
        .field("totalText", &KXGameOverMenuCoins::totalText)
        .field("coinImageTopPos", &KXGameOverMenuCoins::coinImageTopPos)
        .field("coinImageBottomPos", &KXGameOverMenuCoins::coinImageBottomPos)
        .field("coinIcon", &KXGameOverMenuCoins::coinIcon)
        .field("fillIcons", &KXGameOverMenuCoins::fillIcons)
        .field("badgeImage", &KXGameOverMenuCoins::badgeImage)
        .field("akGoldFillStart", &KXGameOverMenuCoins::akGoldFillStart)
        .field("akGoldFillEnd", &KXGameOverMenuCoins::akGoldFillEnd)
        .field("coinRiseEffect", &KXGameOverMenuCoins::coinRiseEffect)
        .field("badgeTakeEffect", &KXGameOverMenuCoins::badgeTakeEffect);
}
ENGINE_REGISTER(KXGameOverMenuCoins);

void BadgePanel::setProgress(const ObjectiveChange& change) {
    ObjectiveMenu::setProgress(change);
    stopEffect(effect);
    // Leaving in the middle of a clip must not show at the next level's end.
    scl_ = scl_.value_or(icon->transform().localScale());
    // The scale is remembered from the first call only. Reading it afresh each time could pick up
    // a scale that a clip had left halfway.
    icon->transform().setLocalScale(*scl_);
    icon->setAlpha(1.0f);
    // An old badge is visible from the start, and doAnimations uses this flag to tell a repeat
    // from a first success.
    icon->object().setActive(change.oldAchieved);
    newAchieved_ = change.newAchieved;
}

void BadgePanel::doAnimations(KXGameOverMenuUI& screen) {
    // Nothing timed starts when this run missed the objective, so the badge does not hold up the
    // next panel; one from an earlier run just stays visible.
    if (!newAchieved_) {
        return;
    }
    if (icon->object().activeSelf()) {
        screen.playAnim(*anim, alreadyEarnedAnim);
        return;
    }
    // Made transparent before it is activated, so that the icon does not show at full strength
    // ahead of the earning clip.
    icon->setAlpha(0.0f);
    icon->object().setActive(true);
    screen.playAnim(*anim, earnAnim);
    playHitEffect(screen);
    screen.postAkEvent(akBadgeAnim);
}

void BadgePanel::playHitEffect(KXGameOverMenuUI& screen) {
    restartEffectAfter(screen, effectDelay, effect);
}

void BadgePanel::describe(engine::TypeBuilder<BadgePanel>& type) {
    type.base<ObjectiveMenu>()
        .field("icon", &BadgePanel::icon)
        .field("effectDelay", &BadgePanel::effectDelay)
        .field("anim", &BadgePanel::anim)
        .field("earnAnim", &BadgePanel::earnAnim)
        .field("alreadyEarnedAnim", &BadgePanel::alreadyEarnedAnim)
        .field("akBadgeAnim", &BadgePanel::akBadgeAnim)
        .field("effect", &BadgePanel::effect);
}

int KXGameOverMenuDream::objectiveId() const {
    return KXMap::DREAM_WORLD_OBJECTIVE_INDEX;
}

ENGINE_REGISTER(KXGameOverMenuDream);

int KXGameOverMenuTime::objectiveId() const {
    return KXMap::TIME_OBJECTIVE_INDEX;
}

void KXGameOverMenuTime::setProgress(const ObjectiveChange& change) {
    BadgePanel::setProgress(change);
    // The clock starts at a formatted zero and counts up to the run's time in doAnimations.
    Tally{currentTimeText, bestTimeText, replaceAnimText}.reset(
        KXLevelDetailStone::formatTime(0.0f), KXLevelDetailStone::formatTime(change.oldBest));
    limitText->text = KXLevelDetailStone::formatTime(change.objectiveLimit);
    bestChanged_ = change.bestChanged;
    lastGameTime_ = change.newValue;
}

void KXGameOverMenuTime::doAnimations(KXGameOverMenuUI& screen) {
    // The badge and the clock start together. The early returns in the badge's method leave only
    // that method, so the clock counts even when the limit was missed.
    BadgePanel::doAnimations(screen);
    screen.postAkEvent(akTimerStart);
    const auto count = [this](float progress) {
        // A time of 90 is shown as 45 at half progress.
        currentTimeText->text = KXLevelDetailStone::formatTime(lastGameTime_ * progress);
    };
    screen.doSimpleAction(countSeconds, bind(count), bind([this, &screen] {
                              screen.postAkEvent(akTimerStop);
                              // The flight waits for the count to end, because it copies the text
                              // that the clock shows at that moment.
                              if (bestChanged_) {
                                  Tally{currentTimeText, bestTimeText, replaceAnimText}.fly(screen);
                              }
                          }));
}

void KXGameOverMenuTime::describe(engine::TypeBuilder<KXGameOverMenuTime>& type) {
    type.base<BadgePanel>()
        .field("replaceAnimText", &KXGameOverMenuTime::replaceAnimText)
        .field("bestTimeText", &KXGameOverMenuTime::bestTimeText)
        .field("currentTimeText", &KXGameOverMenuTime::currentTimeText)
        .field("limitText", &KXGameOverMenuTime::limitText)
        .field("akTimerStart", &KXGameOverMenuTime::akTimerStart)
        .field("akTimerStop", &KXGameOverMenuTime::akTimerStop);
}
ENGINE_REGISTER(KXGameOverMenuTime);

int KXGameOverMenuHardCoins::objectiveId() const {
    return KXMap::HARD_COIN_OBJECTIVE_INDEX;
}

std::vector<int> KXGameOverMenuHardCoins::slotsIn(float mask) const {
    std::vector<int> slots;
    KXGameStatistics::floatToList(slots, mask);
    // Slots without an image are dropped: with three images, slot 3 goes. The callers index
    // coinImages directly and would otherwise read past its end.
    std::erase_if(slots, [this](int slot) { return slot >= std::ssize(coinImages); });
    return slots;
}

void KXGameOverMenuHardCoins::setProgress(const ObjectiveChange& change) {
    ObjectiveMenu::setProgress(change);
    // at(0) throws when the panel has no images, so it needs at least one. The scale of the first
    // image serves for all the coins restored below.
    scl_ = scl_.value_or(coinImages.at(0)->transform().localScale());
    newValue_ = change.newValue;
    for (const Ref<engine::ui::Image>& image : coinImages) {
        // All images go off before the old coins come back on. An image that stays off is what
        // doAnimations takes as a coin still to be played.
        image->setEnabled(false);
    }
    for (const int slot : slotsIn(change.oldBest)) {
        coinImages[slot]->setEnabled(true);
        coinImages[slot]->setAlpha(1.0f);
        coinImages[slot]->transform().setLocalScale(*scl_);
    }
}

void KXGameOverMenuHardCoins::doAnimations(KXGameOverMenuUI& screen) {
    // Each new coin, once it has landed, looks for the next.
    for (const int slot : slotsIn(newValue_)) {
        // With coin 0 held and 0, 1 and 2 in the new value, the first call plays 1, its finish
        // plays 2, and the last call finds nothing left and ends the chain.
        if (!coinImages[slot]->enabled()) {
            playAnimAtIndex(screen, slot, bind([this, &screen] { doAnimations(screen); }));
            return;
        }
    }
}

void KXGameOverMenuHardCoins::playAnimAtIndex(KXGameOverMenuUI& screen, int slot,
                                              Callback<> onFinish) {
    screen.postAkEvent(akCoinAnim);
    // The list of effects may be shorter than the list of images, and a coin beyond its end plays
    // without one. The clip players have no such allowance: at() throws when one is missing.
    restartEffectAfter(screen, effectDelay, slot < std::ssize(effects) ? effects[slot] : nullptr);
    // Enabled before the clip starts, since this is how the next pass knows that the coin is done.
    // Otherwise the chain would play the same coin over and over.
    coinImages[slot]->setEnabled(true);
    coinImages[slot]->setAlpha(0.0f);
    screen.playAnim(*anims.at(slot), earnAnim, std::move(onFinish));
}

void KXGameOverMenuHardCoins::whenDisabled() {
    // The coin and badge panels stop their effects in setProgress; this one does it when it is
    // disabled.
    for (const Ref<NVFullEffect>& effect : effects) {
        stopEffect(effect);
    }
}

void KXGameOverMenuHardCoins::describe(engine::TypeBuilder<KXGameOverMenuHardCoins>& type) {
    type.base<ObjectiveMenu>()
        .field("coinImages", &KXGameOverMenuHardCoins::coinImages)
        .field("anims", &KXGameOverMenuHardCoins::anims)
        .field("effects", &KXGameOverMenuHardCoins::effects)
        .field("earnAnim", &KXGameOverMenuHardCoins::earnAnim)
        .field("akCoinAnim", &KXGameOverMenuHardCoins::akCoinAnim)
        .field("effectDelay", &KXGameOverMenuHardCoins::effectDelay);
}
ENGINE_REGISTER(KXGameOverMenuHardCoins);

}  // namespace quillon
