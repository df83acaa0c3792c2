/*
 * Slides the level panel in and out under the camera, fits it to the screen and connects its
 * buttons to touch and gamepad. A request to show a level either acts at once or waits as the
 * single callback that runs when the current slide ends, so a newer request simply replaces it.
 * The state names the end a slide is heading for, while a live move action tells that it is still
 * under way. Placement is computed afresh from the screen, the safe area and the scale taken at
 * creation, which must therefore be stored before the panel is first placed.
 */
#include "hud/level_select/detail_panel.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "foundation/actions/adapters.hpp"
#include "game/resources/resources.hpp"
#include "hud/level_select/clip_speeds.hpp"
#include "hud/level_select/hint_bubble.hpp"
#include "hud/level_select/level_stone.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "menus/components/scaling_button.hpp"
#include "menus/gui/layer.hpp"
#include "menus/gui/safe_area.hpp"
#include "menus/navigation/custom_selectable.hpp"

namespace quillon {

namespace {

using Self = KXLevelDetailStone;
using Navigation = KXMenuControlWithoutCursor;

// One way only: changing the level slides out and in, so it takes 0.4.
constexpr float slideTime = 0.2f;
/// However tall and narrow the screen, the open panel leaves the rest of its width to the map.
constexpr float widestShare = 0.45f;

// Accepts an empty pointer. The member is emptied before the action is stopped, so code reached
// from stop() already finds no action there.
void stop(std::shared_ptr<AbstractAction>& action) {
    if (action) {
        std::exchange(action, nullptr)->stop();
    }
}

}  // namespace

/// Lets a gamepad press one of the panel's touch targets.
class KXLevelDetailStone::BasicButton : public engine::Object, public Navigation::IControl {
public:
    // Must be set before the control is fired; makeSelectable() does so.
    Callback<> onClick;

    void setIsOn(bool /*on*/) override { throw std::logic_error("a button cannot be switched"); }
    void fireOnClick() override { onClick(); }
    Navigation::Type type() const override { return Navigation::Type::Button; }
    Navigation::Direction direction() const override { return Navigation::Direction::leftRight; }
};

KXLevelDetailStone::KXLevelDetailStone() = default;
KXLevelDetailStone::~KXLevelDetailStone() = default;

void KXLevelDetailStone::showLevel(const LevelPath& path, KXLevelBaseStoneUI& stone,
                                   bool playButtonVisible) {
    // This may run only after a slide out, so it holds its own path and stone reference. Timed
    // callbacks and the coin count of the level shown before are stopped first, or they would go
    // on changing the new level's visuals. The animations wait until the panel has slid in.
    const Callback<> show = bind([this, path, stone = Ref(stone), playButtonVisible] {
        actionManager_.stopAllActions();
        stop(countAction_);
        prepareVisuals(path, *stone);
        playButton->object().setActive(playButtonVisible);
        moveToPos(State::Open, bind(&Self::playVisuals));
    });

    if (isOpen()) {
        // The same level is left alone, even while it is still sliding in.
        if (path != lastPath_) {
            moveToPos(State::Closed, show);
        }
    } else if (isTransitioning()) {
        // The panel is on its way out, so only what follows is replaced. If B was asked for and
        // then C, C alone appears.
        nextAction_ = show;
    } else {
        show();
    }
}

void KXLevelDetailStone::hide() {
    if (!isOpen()) {
        return;
    }
    // The contents stay active until the panel is out of sight, which also lets the boss's exit
    // clip play during the slide.
    moveToPos(State::Closed, bind([this] { goActive(ActiveBody::None); }));
    if (bossAnim()->object().activeSelf() && bossCompleted_) {
        bossAnim()->playAnimation(bossExitAnim)->speed = clip_speeds::once;
    }
}

void KXLevelDetailStone::playButtonAction() {
    // isOpen() is true from the start of the slide in, so the second test keeps a press from
    // starting the level before the panel rests.
    if (isOpen() && !isTransitioning()) {
        playAction(*lastPath_);
    }
}

void KXLevelDetailStone::whenCreated() {
    // Every later scale is a multiple of this one, so it has to be read before place() changes it.
    localScale_ = transform().localScale();
    coinText->fontSize = 0;
    buttonShineRes->object().setActive(false);
    goActive(ActiveBody::None);
    // getPosParams() gives positions in the camera's space, so the parent must be set before the
    // first placement.
    transform().setParent(&KXCamera::Shared()->Tr(), engine::Transform::Keep::Local);
    place(getPosParams(State::Closed));

    for (TBNodeList* list : {&rocksList, &badge1List, &badge2List, &bossStoneNodes}) {
        list->ensure();
    }
    timeBadgePaperNode.ensure();
    backstonePaperNode.ensure();

    playButton->onClick.add(bind(&Self::playButtonAction));
    playButtonSelectable =
        makeSelectable(*playButton, playButton->bind(&UIButton::doClickWithAnimation));
    tutorial->setPriority(KXResources::buttonP_LevelSelectHudDescription);
    for (int index = 0; const Ref<Button4>& button : badgeButtons) {
        // The pocket carries the button's place in the list.
        button->pocket = index++;
        button->onClick.add(bind([this, button] { showTutorial(*button); }));
        makeSelectable(*button, button->bind(&Button4::doClick));
    }
    // One empty entry for each badge button, under the same index.
    buttonShines_.resize(badgeButtons.size());
}

void KXLevelDetailStone::whenDestroyed() {
    // These two actions are held apart from actionManager_, so they are stopped by hand before the
    // panel they work on goes away.
    stop(moveAction_);
    stop(countAction_);
}

void KXLevelDetailStone::eachFrame() {
    actionManager_.Update(engine::time::delta());
    updateShines();
    // A window, unlike a phone's screen, can change its shape.
    if (!isTransitioning()) {
        // A slide keeps the end computed at its start; if the window changes meanwhile, the first
        // frame after the slide corrects the place.
        place(getPosParams(state_));
    }
}

Ref<KXCustomSelectable> KXLevelDetailStone::makeSelectable(Button4& button, Callback<> onClick) {
    button.setPriority(KXResources::buttonP_LevelSelectHud);
    // The list shares ownership and so keeps the control alive. The reference stays valid when the
    // list grows, because it refers to the control and not to the list's element.
    BasicButton& control = *basicButtons_.emplace_back(std::make_shared<BasicButton>());
    control.onClick = std::move(onClick);
    const auto selectable = button.addComponent<KXCustomSelectable>();
    selectable->target = control;
    return selectable;
}

KXLevelDetailStone::PosParams KXLevelDetailStone::getPosParams(State state) const {
    const bool open = state == State::Open;
    const Vec2 screen = Layer::screenSize();
    const auto insets =
        open ? Norvak::UI::ScreenSafeArea::InsetsForScreenResolution() : Norvak::UI::RectInsets();
    const float narrowing = narrowScreenScale();
    const float scale = (screen.y - insets.bottom) / screen.y * narrowing;

    // Made smaller for a narrow screen, it still hangs from above the top edge.
    const Vec2 anchorPixel{screen.x + insets.right, (screen.y + insets.bottom) / 2.0f};
    const KXCamera& camera = *KXCamera::Shared();
    const Vec3 anchor = camera.cam()->screenToWorld(
        {anchorPixel.x, screen.y - (screen.y - anchorPixel.y) * narrowing, z});
    const Vec3 offset = open ? visibleOffsetFromRight : hiddenOffsetFromRight;
    return {camera.Tr().inverseTransformPoint(anchor + offset * scale), scale};
}

float KXLevelDetailStone::narrowScreenScale() const {
    // Sized by the screen's height, the panel would cover most of a tall window's width.
    const float reach = -(visibleOffsetFromRight.x + extent.x * localScale_.x);
    const float screenWidth = 2.0f * KXCamera::Shared()->calculateHalfFrameSizeForDistance(z).x;
    // The reach is how far the full-size panel extends leftward from the right edge. With a reach
    // of 3, a width of 5 allows 2.25 and gives 0.75, while a width of 10 would give 1.5 and is
    // held to 1. A reach of zero or less cannot be divided by sensibly and needs no narrowing.
    return reach > 0.0f ? std::min(1.0f, widestShare * screenWidth / reach) : 1.0f;
}

// Computed for the open place whatever the current state, so it can be asked before the panel
// slides in. The corners are taken as unrotated under the camera, with the x scale used for both
// axes.
Rect KXLevelDetailStone::openScreenRect() const {
    const PosParams open = getPosParams(State::Open);
    const KXCamera& camera = *KXCamera::Shared();
    const auto onScreen = [&](Vec2 corner) {
        const Vec3 local = open.pos + engine::toVec3(corner * localScale_.x * open.scl);
        return Vec2(camera.cam()->worldToScreen(camera.Tr().transformPoint(local)));
    };
    return Rect::fromCorners(onScreen(extent.min()), onScreen(extent.max()));
}

void KXLevelDetailStone::place(const PosParams& params) {
    transform().setLocalPosition(params.pos);
    // Multiplying the stored scale, not the current one, keeps repeated calls from adding up.
    transform().setLocalScale(localScale_ * params.scl);
}

// Starts from wherever the panel is now, so a slide can be reversed halfway without a jump. The
// new state counts at once, and the callback of a replaced slide is dropped.
void KXLevelDetailStone::moveToPos(State state, Callback<> then) {
    stop(moveAction_);
    state_ = state;
    nextAction_ = std::move(then);

    // Turns the current scale back into a relative one: 1.5 over a created scale of 2 gives 0.75.
    // The created x scale must not be zero.
    const PosParams from{transform().localPosition(), transform().localScale().x / localScale_.x};
    const PosParams to = getPosParams(state);
    const auto slide = [=, this](float progress) {
        place({engine::lerpUnclamped(from.pos, to.pos, progress),
               engine::lerpUnclamped(from.scl, to.scl, progress)});
    };
    moveAction_ = ActionEventAdapter::fireSimple(slideTime, bind(slide));
    moveAction_->moveType =
        isOpen() ? AbstractAction::MoveType::EaseOut : AbstractAction::MoveType::EaseIn;
    // The action is cleared first because nextAction_ may start another slide, whose action would
    // otherwise be wiped out. nextAction_ is read only now, which is what lets showLevel() replace
    // it during the slide.
    moveAction_->onFinish.add(bind([this] {
        moveAction_ = nullptr;
        nextAction_();
    }));
}

void KXLevelDetailStone::describe(engine::TypeBuilder<Self>& type) {
    // playAction and mainUI are not registered here, so code has to set them; playButtonSelectable
    // is made in whenCreated().
    type.field("backCover", &Self::backCover)
        .field("coinAnimation", &Self::coinAnimation)
        .field("hardCoinBadges", &Self::hardCoinBadges)
        .field("timeChallengeId", &Self::timeChallengeId)
        .field("badgesStartAnim", &Self::badgesStartAnim)
        .field("backStoneLoopAnim", &Self::backStoneLoopAnim)
        .field("backStoneStartAnim", &Self::backStoneStartAnim)
        .field("coinRaseAnim", &Self::coinRaseAnim)
        .field("coinLoopAnim", &Self::coinLoopAnim)
        .field("rocksList", &Self::rocksList)
        .field("badge1List", &Self::badge1List)
        .field("badge2List", &Self::badge2List)
        .field("badge2Rows", &Self::badge2Rows)
        .field("timeBadgePaperNode", &Self::timeBadgePaperNode)
        .field("backstonePaperNode", &Self::backstonePaperNode)
        .field("hiddenOffsetFromRight", &Self::hiddenOffsetFromRight)
        .field("visibleOffsetFromRight", &Self::visibleOffsetFromRight)
        .field("z", &Self::z)
        .field("extent", &Self::extent)
        .field("coinFullPos", &Self::coinFullPos)
        .field("coinEmptyPos", &Self::coinEmptyPos)
        .field("coinBadge", &Self::coinBadge)
        .field("coinBadgeTakeEffect", &Self::coinBadgeTakeEffect)
        .field("coinText", &Self::coinText)
        .field("timeText", &Self::timeText)
        .field("playButton", &Self::playButton)
        .field("badgeButtons", &Self::badgeButtons)
        .field("bossStoneNodes", &Self::bossStoneNodes)
        .field("bossEnterAnim", &Self::bossEnterAnim)
        .field("bossLoopAnim", &Self::bossLoopAnim)
        .field("bossExitAnim", &Self::bossExitAnim)
        .field("bossClosedEnter", &Self::bossClosedEnter)
        .field("bossClosedLoop", &Self::bossClosedLoop)
        .field("buttonShineRes", &Self::buttonShineRes)
        .field("bossFlagOpenEffect", &Self::bossFlagOpenEffect)
        .field("tutorial", &Self::tutorial);
}
ENGINE_REGISTER(KXLevelDetailStone);

}  // namespace quillon
