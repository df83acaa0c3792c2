/*
 * Runs the level stones of the world map: their state, badges, coins and the clips for unlocking
 * and completing. refreshObjectiveLogos reads the saved progress into the badges, setState poses
 * the stone for its standing, and playAnims then plays whatever is still pending. A pending change
 * is posed as not yet happened, so that its clip has something to show. The base class holds the
 * order of these steps, while the normal and boss stones supply their own poses and completion
 * clips.
 */
#include "hud/level_select/level_stone.hpp"

#include <utility>

#include "animation/controllers/cutout_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/drawing.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/log.hpp"
#include "game/level/map.hpp"
#include "hud/level_select/clip_speeds.hpp"
#include "hud/level_select/world_map.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

namespace {

constexpr int bossClip = 0;
constexpr float hardCoinGap = 0.25f;
constexpr float numberDepth = -0.2f;
/// The description id of a badge that shows none, which enables none of its nodes.
constexpr int noObjective = -1;

float bestValue(NVLOProgressData& progress, const LevelPath& path, int objective) {
    // Only the value passed by reference is wanted; whether the objective is completed is ignored
    // here.
    float best = engine::notSet;
    progress.isCompleted(path.uniqueId(), objective, best);
    return best;
}

}  // namespace

void KXLevelBaseStoneUI::refreshObjectiveLogos(NVLOProgressData& progress, const LevelPath& path) {
    // Starts a new list each time, so a repeated refresh does not append to the old values.
    // areValuesChanged compares against this snapshot.
    objectiveValues_.emplace();
    for (int i = 0; i < std::ssize(objectives->objectives); ++i) {
        objectiveValues_->push_back(bestValue(progress, path, i));
    }
}

void KXLevelBaseStoneUI::setState(const Standing& standing) {
    standing_ = standing;
    anim()->object().setActive(standing.unlocked);
    setEnabled(standing.unlocked);
    if (standing.unlocked && standing.unlockPending) {
        // Speed 0 holds the unlock state at its start until playAnims runs it at speed 1.
        playUnlock(0.0f);
    }
}

bool KXLevelBaseStoneUI::areValuesChanged(NVLOProgressData& progress, const LevelPath& path) const {
    // Nothing has been read yet, so the stone counts as changed and gets its first refresh.
    if (!objectiveValues_) {
        return true;
    }
    for (int i = 0; i < std::ssize(*objectiveValues_); ++i) {
        if (!areSimilar((*objectiveValues_)[i], bestValue(progress, path, i))) {
            return true;
        }
    }
    return false;
}

void KXLevelBaseStoneUI::playAnims(Callback<> onFinish, KXLevelSelectMenuUI& map) {
    // Builds the chain from its end: unlock, then completion, then onFinish. A step that is not
    // pending drops out, and with neither pending onFinish is called at once.
    Callback<> afterUnlock = onFinish;
    if (standing_.completedPending) {
        afterUnlock = bind([this, onFinish, map = Ref(map)] {
            map->postAk(map->akLevelComplete);
            playCompletedAnim(onFinish);
        });
    }
    if (!standing_.unlockPending) {
        afterUnlock();
        return;
    }
    // Stored before the clip starts, so that it is in place when the unlock ends.
    onUnlockFinish_ = afterUnlock;
    map.postAk(map.akLevelNew);
    playUnlock(1.0f);
}

void KXLevelBaseStoneUI::resetEnabledNode(TBNodeList& nodes, int index) {
    // An index outside the list, such as -1, turns every node off.
    for (int i = 0; i < nodes.count(); ++i) {
        nodes[i]->setEnabled(i == index);
    }
}

bool KXLevelBaseStoneUI::areSimilar(float a, float b) {
    // NaN never equals itself, so without the first test two unset values would look like a change
    // on every check.
    return (std::isnan(a) && std::isnan(b)) || engine::approximately(a, b);
}

void KXLevelBaseStoneUI::eachFrame() {
    actionManager_.Update(engine::time::delta());
}

float KXLevelBaseStoneUI::completedPose() const {
    // Completed but still pending gives 0, the start of the clip that playAnims will play.
    return standing_.completed && !standing_.completedPending ? 1.0f : 0.0f;
}

void KXLevelBaseStoneUI::finishAfterCurrentClip(Callback<> onFinish) {
    // Call it after starting the clip, as the wait is taken from what anim() is playing now.
    // eachFrame advances the timer.
    actionManager_.doTimedAction(TBAnimationController::GetCurrentAnimsPlayTime(*anim()), nullptr,
                                 std::move(onFinish));
    setEnabled(true);
}

void KXLevelBaseStoneUI::playUnlock(float speed) {
    animator->play(unlockAnimStateName);
    animator->speed = speed;
}

void KXLevelBaseStoneUI::describe(engine::TypeBuilder<KXLevelBaseStoneUI>& type) {
    type.base<Button4>()
        .field("animator", &KXLevelBaseStoneUI::animator)
        .field("unlockAnimStateName", &KXLevelBaseStoneUI::unlockAnimStateName)
        .method("UnlockAnimEnd", &KXLevelBaseStoneUI::UnlockAnimEnd);
}
ENGINE_REGISTER(KXLevelBaseStoneUI);

float KXLevelStoneUI::coinPercentage() const {
    return KXLevelProgressData::CalculateCoinPercentage(totalCoin, collectedCoin);
}

int KXLevelStoneUI::minCoinForObjective() const {
    return KXLevelProgressData::MinRequiredCoinForObjective(totalCoin);
}

bool KXLevelStoneUI::isFirstBadgeHardCoins() const {
    // Badge 0 shows objective 1; objective 0 has no badge.
    const NVLOObjective* first = objective(1);
    return first && first->descriptionId() == KXMap::HARD_COIN_OBJECTIVE_INDEX;
}

const NVLOObjective* KXLevelStoneUI::objective(int index) const {
    const std::vector<NVLOObjective>& listed = objectives->objectives;
    // An index out of range gives null, which callers take as no such objective. The pointer is
    // into the stone's own list and lasts no longer than its elements.
    return index >= 0 && index < std::ssize(listed) ? &listed[index] : nullptr;
}

bool KXLevelStoneUI::hardCoinBadgeBroken(int slot) const {
    // The badge object's active flag is itself the record, so refreshObjectiveLogos must have set
    // it before this is asked.
    return hardCoinBadges.at(slot)->object().activeSelf();
}

void KXLevelStoneUI::setHardCoinBadgeBroken(int slot, bool shown) {
    hardCoinBadges.at(slot)->object().setActive(shown);
}

void KXLevelStoneUI::playRockFallParticles() {
    rockFall->play();
}

void KXLevelStoneUI::refreshObjectiveLogos(NVLOProgressData& progress, const LevelPath& path) {
    KXLevelBaseStoneUI::refreshObjectiveLogos(progress, path);
    const float firstBest = updateBadge(0, progress, path);

    std::vector<int> foundSlots;
    // For hard coins the saved best value is not an amount but a packed list of the slots found,
    // which floatToList unpacks.
    if (isFirstBadgeHardCoins()) {
        KXGameStatistics::floatToList(foundSlots, firstBest);
    }
    for (int slot = 0; slot < std::ssize(hardCoinBadges); ++slot) {
        setHardCoinBadgeBroken(slot, std::ranges::count(foundSlots, slot) > 0);
    }
    // The ordinary first badge gives way to the hard coin badges by switching off the parent of
    // its nodes, so that list needs at least one node.
    anim()->setNodeEnabled(badgeInfos[0].nodes[0]->parentIndex, !isFirstBadgeHardCoins());

    updateBadge(1, progress, path);
}

void KXLevelStoneUI::setState(const Standing& standing) {
    // Set first, because the coin tests below depend on the new count.
    collectedCoin = standing.collectedCoins;
    KXLevelBaseStoneUI::setState(standing);

    if (standing.unlocked) {
        goldCoinNode.Node().node->setEnabled(coinsFull());
    }
    // A locked stone takes the coin clip at its start, whatever its coins.
    const int clip = !standing.unlocked || coinsFull() ? badgeCoinAnim : badgeAnim;
    const float pose = standing.unlocked ? completedPose() : 0.0f;
    anim()->setPose(clip, pose);
    // The exact comparison works because completedPose returns only 0 or 1.
    if (pose == 1.0f && coinsFull()) {
        startCoinLoop();
    }
    // The hard coin badges are separate animations and need the same pose to match the stone.
    for (const Ref<TBAnimation>& badge : hardCoinBadges) {
        badge->setPose(clip, pose);
    }
}

void KXLevelStoneUI::setNumberLogo(Ref<engine::Sprite> sprite, Ref<engine::Material> material) {
    // Without a sprite no mesh is made, and eachFrame then draws no number.
    if (sprite) {
        mat_ = material;
        numberMesh_ = engine::createAsset<engine::Mesh>();
        numberMesh_->addQuad(sprite->localRect(), sprite->uvRect(), Color::neutral());
    }
}

void KXLevelStoneUI::whenCreated() {
    Button4::whenCreated();
    goldCoinNode.ensure();
    numberParent.ensure();
    for (BadgeInfo& badge : badgeInfos) {
        resetEnabledNode(badge.nodes, noObjective);
    }
}

void KXLevelStoneUI::eachFrame() {
    KXLevelBaseStoneUI::eachFrame();
    if (numberMesh_) {
        // A copy of the node's matrix, so setting its depth does not move the node itself. The
        // mesh is drawn anew each frame and so follows the stone's animation.
        Mat4 place = numberParent.Node().node->mat;
        place[3].z = numberDepth;
        engine::drawing::drawMesh(numberMesh_,
                                  numberParent.anim->transform().localToWorld() * place, mat_);
    }
}

void KXLevelStoneUI::playCompletedAnim(Callback<> onFinish) {
    // Full coins pick the clip that includes the coin, and its glint loop is queued behind it.
    anim()->playAnimation(coinsFull() ? badgeCoinAnim : badgeAnim)->speed = clip_speeds::once;
    if (coinsFull()) {
        anim()->addToQueue(coinLoop)->speed = clip_speeds::loop;
    }

    float delay = 0.0f;
    for (int slot = 0; slot < std::ssize(hardCoinBadges); ++slot) {
        // Only badges that play add to the delay: slots 0 and 2 start at 0 and 0.25 seconds.
        if (hardCoinBadgeBroken(slot)) {
            actionManager_.doTimedAction(delay, nullptr, bind([this, slot] {
                                             hardCoinBadges[slot]->playAnimation(badgeAnim)->speed =
                                                 clip_speeds::once;
                                         }));
            delay += hardCoinGap;
        }
    }
    // Waits for the stone's own clip, not for the hard coin badges, which run on their own timers.
    finishAfterCurrentClip(std::move(onFinish));
}

float KXLevelStoneUI::updateBadge(int badge, NVLOProgressData& progress, const LevelPath& path) {
    const int index = badge + 1;
    BadgeInfo& info = badgeInfos.at(badge);
    float best = engine::notSet;
    const NVLOObjective* shown = objective(index);
    if (!shown) {
        // The exchange lets each stone log this once, however often it is refreshed.
        if (!std::exchange(namedTooFewObjectives_, true)) {
            engine::log::error(
                "{}: the level {} has {} objectives, but its stone shows objectives 1 and 2: a "
                "badge without one shows nothing",
                logName(), path.uniqueId(), objectives->objectives.size());
        }
        info.completed = false;
        // Also clears what an earlier refresh left, and the detail panel reads this id to show no
        // badge either.
        info.descriptionId = noObjective;
        resetEnabledNode(info.nodes, noObjective);
        return best;
    }
    info.completed = progress.isCompleted(path.uniqueId(), index, best);
    info.descriptionId = shown->descriptionId();
    // The stone shows the logo only when the objective is completed, but descriptionId is kept
    // either way for the detail panel.
    resetEnabledNode(info.nodes, info.completed ? info.descriptionId : noObjective);
    return best;
}

void KXLevelStoneUI::startCoinLoop() {
    const ClipEntry playing = anim()->currentState();
    // If the loop is already playing it is left alone, so a repeated setState does not make it
    // jump. Clips are told apart by their first frame.
    if (playing && playing->startFrame == anim()->animAt(coinLoop).startFrame) {
        return;
    }
    const ClipEntry loop = anim()->playAnimation(coinLoop);
    loop->speed = clip_speeds::loop;
    // So that neighbouring stones do not glint in step.
    anim()->setTime(engine::random::range(0.0f, loop->frameCount()));
}

void KXLevelStoneUI::BadgeInfo::describe(engine::TypeBuilder<BadgeInfo>& type) {
    type.field("nodes", &BadgeInfo::nodes);
}

void KXLevelStoneUI::describe(engine::TypeBuilder<KXLevelStoneUI>& type) {
    type.base<KXLevelBaseStoneUI>()
        .field("rockFall", &KXLevelStoneUI::rockFall)
        .field("goldCoinNode", &KXLevelStoneUI::goldCoinNode)
        .field("badgeInfos", &KXLevelStoneUI::badgeInfos)
        .field("hardCoinBadges", &KXLevelStoneUI::hardCoinBadges)
        .field("badgeAnim", &KXLevelStoneUI::badgeAnim)
        .field("badgeCoinAnim", &KXLevelStoneUI::badgeCoinAnim)
        .field("coinLoop", &KXLevelStoneUI::coinLoop)
        .field("numberParent", &KXLevelStoneUI::numberParent)
        .method("playRockFallParticles", &KXLevelStoneUI::playRockFallParticles);
}
ENGINE_REGISTER(KXLevelStoneUI);

void KXLevelBossStoneUI::setState(const Standing& standing) {
    // Comes first, since completedPose reads the standing stored there.
    KXLevelBaseStoneUI::setState(standing);
    anim_->setPose(bossClip, completedPose());
}

void KXLevelBossStoneUI::playCompletedAnim(Callback<> onFinish) {
    anim_->playAnimation(bossClip)->speed = clip_speeds::once;
    finishAfterCurrentClip(std::move(onFinish));
}

void KXLevelBossStoneUI::describe(engine::TypeBuilder<KXLevelBossStoneUI>& type) {
    type.base<KXLevelBaseStoneUI>().field("anim", &KXLevelBossStoneUI::anim_);
}
ENGINE_REGISTER(KXLevelBossStoneUI);

}  // namespace quillon
