/*
 * Dresses the detail panel for the chosen stone and then brings it to life. prepareVisuals stores
 * the path and the stone and puts the parts in their starting poses; playVisuals comes after it
 * and starts the badge clips and the coin count from those poses. Both depend on currentStone_,
 * which is null for a boss stone, so a boss gets its own body and clips and playVisuals does
 * nothing for it. The badge buttons open the hint bubble, and the objective kinds already
 * explained, kept in the global preferences, decide which buttons shine.
 */
#include "engine/animation/clip_player.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "foundation/actions/adapters.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "hud/level_select/clip_speeds.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/hint_bubble.hpp"
#include "hud/level_select/level_stone.hpp"
#include "input/input.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/objectives/descriptions.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {

namespace {

// An index into the stone's objective list; the second badge shows this same objective.
constexpr int timeObjective = 2;
// An index into badgeButtons, not into the objectives: buttons 0 and 1 stand for objectives 1 and
// 2.
constexpr int coinButton = 2;
constexpr float hardCoinGap = 0.15f;
constexpr float countTime = 1.2f;
constexpr float coinFadeTime = 0.2f;

void holdAtStart(TBAnimation& animation, int clip) {
    // Emptied first, so that a clip queued during an earlier showing cannot follow the held pose.
    animation.clearQueue();
    animation.setPose(clip, 0.0f);
}

void playOnce(TBAnimation& animation, int clip) {
    animation.playAnimation(clip)->speed = clip_speeds::once;
}

void showWorld(TBNodeList& looks, int world) {
    // Worlds past the last look start over: with 4 looks, world 5 shows look 1. The max avoids a
    // remainder by zero when the list is empty.
    KXLevelBaseStoneUI::resetEnabledNode(looks, world % std::max(looks.count(), 1));
}

}  // namespace

std::string KXLevelDetailStone::formatTime(float seconds) {
    if (std::isnan(seconds)) {
        return "-'--\"";
    }
    // Fractions are dropped, so 125.9 becomes 125 and prints as 2'05".
    const int whole = engine::floorToInt(seconds);
    return fmt::format("{}'{:02}\"", whole / 60, whole % 60);
}

std::string KXLevelDetailStone::getObjectiveText(int kind, float targetValue, bool& canWrap) {
    NVLocalizationStrings& strings = *NVLocalizationStrings::Shared();
    // Handed back beside the text because the bubble shrinks a hint that may not wrap.
    canWrap = strings.canActiveLanguageWrap();
    return KXLevelContext::objectiveDescriptions()->descriptions[kind].constructTutorial(
        strings, targetValue);
}

// Switches between the two bodies; None turns both off and also drops an open hint without its
// closing clip. The flag effect always ends up off here, so prepareBoss has to enable it after
// this call.
void KXLevelDetailStone::goActive(ActiveBody body) {
    bossAnim()->object().setActive(body == ActiveBody::Boss);
    backStoneAnimation()->object().setActive(body == ActiveBody::Normal);
    if (body == ActiveBody::None && tutorial) {
        tutorial->hideImmediate();
    }
    bossFlagOpenEffect->setEnabled(false);
}

void KXLevelDetailStone::prepareVisuals(const LevelPath& path, KXLevelBaseStoneUI& stone) {
    // Set before the branches below, because prepareTimeChallenge looks up the best time by this
    // path.
    lastPath_ = path;
    // Another stone may have other objectives, so the next updateShines must run even if the input
    // device has not changed.
    needButtonShineCheck_ = true;
    // A stone of another type gives null, which is what marks the panel as showing a boss from
    // here on.
    currentStone_ = dynamic_cast<KXLevelStoneUI*>(&stone);
    if (currentStone_) {
        prepareNormal(path.world);
    } else {
        prepareBoss(path.world, stone.Completed());
    }
}

void KXLevelDetailStone::prepareNormal(int world) {
    goActive(ActiveBody::Normal);
    backCover->setPose(0, 0.0f);
    showWorld(rocksList, world);
    playOnce(*coinAnimation, coinLoopAnim);
    prepareTimeChallenge();

    // The counter pairs the lists with badgeInfos 0 and 1, so their order here matters. A badge
    // without an objective has the id -1, which enables no node.
    for (int badge = 0; TBNodeList * nodes : {&badge1List, &badge2List}) {
        KXLevelBaseStoneUI::resetEnabledNode(*nodes,
                                             currentStone_->badgeInfos[badge++].descriptionId);
        holdAtStart(*nodes->anim, badgesStartAnim);
    }
    for (const auto& [kind, row] : badge2Rows) {
        row->object().setActive(kind == currentStone_->badgeInfos[1].descriptionId);
    }
    if (currentStone_->isFirstBadgeHardCoins()) {
        for (const Ref<TBAnimation>& badge : hardCoinBadges) {
            holdAtStart(*badge, badgesStartAnim);
        }
    }

    // The full-coin badge stays hidden until finishCoinCount, and the count is put at zero so that
    // the panel does not open on the previous stone's numbers.
    coinBadge->object().setActive(false);
    coinBadgeTakeEffect->setEnabled(false);
    showCoinCount(0.0f);
    playOnce(*backStoneAnimation(), backStoneStartAnim);
}

void KXLevelDetailStone::prepareBoss(int world, bool beaten) {
    goActive(ActiveBody::Boss);
    bossCompleted_ = beaten;
    showWorld(bossStoneNodes, world);
    bossFlagOpenEffect->setEnabled(beaten);
    playOnce(*bossAnim(), beaten ? bossEnterAnim : bossClosedEnter);
    bossAnim()->addToQueue(beaten ? bossLoopAnim : bossClosedLoop)->speed = clip_speeds::loop;
}

void KXLevelDetailStone::prepareTimeChallenge() {
    const NVLOObjective* objective = currentStone_->objective(timeObjective);
    const bool timed = objective && objective->descriptionId() == timeChallengeId;
    timeText->object().setActive(timed);
    timeBadgePaperNode.Node().node->setEnabled(timed);
    if (timed) {
        // Passed by reference to be filled in with the best time; formatTime prints dashes if it
        // is NaN.
        float best = engine::notSet;
        KXLevelContext::Shared()->objectiveProgressData->isCompleted(lastPath_->uniqueId(),
                                                                     timeObjective, best);
        // The target stands above the player's best: 90 and 75.4 seconds read 1'30" and 1'15".
        timeText->text = formatTime(objective->floatValue()) + "\r\n" + formatTime(best);
    }
}

void KXLevelDetailStone::playVisuals() {
    if (!currentStone_) {
        return;
    }
    if (currentStone_->isFirstBadgeHardCoins()) {
        // The delay grows only for badges that play, so with slots 0 and 2 broken they start at 0
        // and 0.15 seconds, with no pause for slot 1.
        float delay = 0.0f;
        for (int slot = 0; slot < std::ssize(hardCoinBadges); ++slot) {
            if (currentStone_->hardCoinBadgeBroken(slot)) {
                actionManager_.doTimedAction(delay, nullptr, bind([this, slot] {
                                                 playOnce(*hardCoinBadges[slot], badgesStartAnim);
                                             }));
                delay += hardCoinGap;
            }
        }
    } else if (currentStone_->badgeInfos[0].completed) {
        playOnce(*badge1List.anim, badgesStartAnim);
    }
    if (currentStone_->badgeInfos[1].completed) {
        playOnce(*badge2List.anim, badgesStartAnim);
    }

    // Queued rather than played, so that it follows the start clip begun in prepareNormal.
    backStoneAnimation()->addToQueue(backStoneLoopAnim)->speed = clip_speeds::loop;
    playOnce(*coinAnimation, coinRaseAnim);
    // showCoinCount is called with the eased progress of this action, and finishCoinCount once it
    // ends.
    countAction_ =
        ActionEventAdapter::fireSimple(countTime, bind(&KXLevelDetailStone::showCoinCount));
    countAction_->moveType = AbstractAction::MoveType::EaseOut;
    countAction_->onFinish.add(bind(&KXLevelDetailStone::finishCoinCount));
}

void KXLevelDetailStone::showCoinCount(float progress) {
    const KXLevelStoneUI& stone = *currentStone_;
    // Progress scales the coin share: at 0.5 with a share of 0.8 the coin is 0.4 of the way up.
    // Unclamped, so a factor above 1 would carry it past coinFullPos.
    coinAnimation->transform().setLocalPosition(
        engine::lerpUnclamped(coinEmptyPos, coinFullPos, stone.coinPercentage() * progress));
    // Only the collected number counts up; with 40 collected and 30 needed, half way reads 20/30.
    coinText->text =
        fmt::format("{}/{}", engine::roundToInt(static_cast<float>(stone.collectedCoin) * progress),
                    stone.minCoinForObjective());
}

void KXLevelDetailStone::finishCoinCount() {
    coinAnimation->crossFade(coinLoopAnim, coinFadeTime)->speed = clip_speeds::once;
    if (currentStone_->coinsFull()) {
        coinBadge->object().setActive(true);
        coinBadgeTakeEffect->setEnabled(true);
    }
}

std::optional<KXLevelDetailStone::Explained> KXLevelDetailStone::explainedBy(int button) const {
    // Tested first, since the coin goal comes from the stone's coin total and not from its
    // objective list.
    if (button == coinButton) {
        return Explained{KXMap::COLLECT_COIN_OBJECTIVE_INDEX,
                         static_cast<float>(currentStone_->minCoinForObjective())};
    }
    const NVLOObjective* objective = currentStone_->objective(button + 1);
    if (!objective) {
        return std::nullopt;
    }
    return Explained{objective->descriptionId(), objective->floatValue()};
}

void KXLevelDetailStone::showTutorial(Button4& button) {
    const int index = button.pocket.asInt();
    const std::optional<Explained> explained = explainedBy(index);
    if (!explained) {
        return;  // Its badge shows nothing either, and the stone has named the level.
    }
    const auto [kind, target] = *explained;
    bool canWrap = false;
    const std::string hint = getObjectiveText(kind, target, canWrap);
    tutorial->showTutorial(*button.col2D, hint, canWrap);

    KXUserPreferences& preferences = *KXLevelContext::Shared()->userPreferences;
    // The insert succeeds only the first time a kind is explained, so the shine is cleared and the
    // preferences are written once per kind, whichever level it was met on.
    if (const auto global = preferences.globalPrefereces();
        global->explainedObjectives.insert(kind).second) {
        setShine(index, false);
        preferences.setGlobalPrefereces(global);
    }
}

void KXLevelDetailStone::updateShines() {
    constexpr int pointing = KXInput::Keyboard | KXInput::TouchScreen | KXInput::Mouse;
    const bool wanted = currentStone_ && (KXInput::LastControllerType() & pointing) != 0;
    // Does the work only when the device changes between pointing and not, or when prepareVisuals
    // has asked for a new check.
    if (wanted == areButtonsShining_ && !needButtonShineCheck_) {
        return;
    }
    needButtonShineCheck_ = false;
    areButtonsShining_ = wanted;

    const auto global = KXLevelContext::Shared()->userPreferences->globalPrefereces();
    for (int button = 0; button < std::ssize(badgeButtons); ++button) {
        // With no shine wanted there may be no stone at all, so explainedBy is not asked.
        const std::optional<Explained> explained =
            wanted ? explainedBy(button) : std::optional<Explained>();
        setShine(button, explained && !global->explainedObjectives.contains(explained->kind));
    }
}

void KXLevelDetailStone::setShine(int button, bool shining) {
    Ref<engine::ClipPlayer>& shine = buttonShines_.at(button);
    // Made the first time the button has to shine, then kept and switched on or off.
    if (shining && !shine) {
        shine = engine::instantiate(buttonShineRes, &badgeButtons[button]->transform());
    }
    if (shine) {
        shine->object().setActive(shining);
    }
    if (shining) {
        shine->play();
    }
}

}  // namespace quillon
