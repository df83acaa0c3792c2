/*
 * Keeps the shared cursor over a UI element by projecting the element's centre and lower right
 * corner onto a plane in the camera's space. goToSelectable picks the target and either shows the
 * cursor on it or glides there; from then on eachFrame keeps it in place. Clips and moves run as
 * actions on actionManager_, and transitionAnim_ holds the one that must end before slider mode
 * can be entered or left. The end of the hide clip drops the target.
 */
#include "menus/navigation/selection_cursor.hpp"

#include "animation/cutout/animation.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/actions/action.hpp"
#include "game/resources/resource_cash.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/scrubbed_clip.hpp"

namespace quillon {

namespace {

constexpr int idleClip = 0;
constexpr int pressClip = 1;
constexpr float bodySpeed = 0.5f;
constexpr float sameMoment = 0.001f;  ///< Seconds.

struct CursorStatics {
    Ref<KXMenuSelectionCursor> cursor;
};

}  // namespace

Ref<KXMenuSelectionCursor> KXMenuSelectionCursor::shared() {
    namespace Cash = ResourceCash::Cash;
    // A reference, so that the new cursor is kept for later calls.
    Ref<KXMenuSelectionCursor>& cursor = engine::shared<CursorStatics>().cursor;
    if (!cursor) {
        cursor = Cash::Instantiate(
            Cash::Quillon_menu_templates__menu_cursor_template_KXMenuSelectionCursor);
    }
    return cursor;
}

Ref<KXMenuSelectionCursor> KXMenuSelectionCursor::sharedUnsafe() {
    return engine::shared<CursorStatics>().cursor;
}

void KXMenuSelectionCursor::whenCreated() {
    setGoActive(false);
    engine::Transform& camera = KXCamera::Shared()->Tr();
    transform().setParent(&camera, engine::Transform::Keep::Local);
    for (const Ref<engine::ParticleSystem>& particles : particlesToSetSimulationSpaces) {
        particles->customSpace = camera;
    }
    // Makes the current order differ from the default, or the setter would return early and leave
    // the renderers untouched: with a default of 16 it finds 15 and writes 16.
    currentSortingOrder_ = defaultSortingOrder - 1;
    setSortingOrderToDefault();
}

void KXMenuSelectionCursor::eachFrame() {
    actionManager_.Update(engine::time::unscaledDelta());
    // During a glide its own step places the cursor. At other times this follows an element that
    // moves, or a camera that moves past it.
    if (state_ == State::visible && !alive(moveAction_) && selectedTransform) {
        applyPoints(getPoints(*selectedTransform));
    }
}

void KXMenuSelectionCursor::setOverrideSortingOrder(int order) {
    if (std::exchange(currentSortingOrder_, order) == order) {
        return;
    }
    for (const Ref<engine::Renderer>& renderer : allRenderers) {
        renderer->sortingOrder = order;
    }
}

void KXMenuSelectionCursor::goToSelectable(const engine::ui::Selectable& selectable) {
    selectedTransform =
        selectable.targetGraphic ? selectable.targetGraphic->box() : selectable.box();
    goToRelativePosition();
}

void KXMenuSelectionCursor::goToRelativePosition() {
    // Has to be read before the state changes below. While the hide clip runs the cursor counts as
    // not visible, so it appears afresh on the new target.
    const bool appearing = !isVisible() || engine::time::unscaledNow() - startTime_ < sameMoment;
    stopLast();
    playBodyLoop();
    transform().setLocalRotation({});
    if (appearing) {
        appear();
    } else {
        glide();
    }
    state_ = State::visible;
}

void KXMenuSelectionCursor::appear() {
    startTime_ = engine::time::unscaledNow();
    setGoActive(true);
    playAnim(showAnim);
    bodyAnim->setVisible(true);
    applyPoints(getPoints(*selectedTransform));
}

// The start is fixed when the glide begins, wherever an interrupted one left the cursor. The
// target is measured again at each step, so the glide heads for an element that is itself moving.
void KXMenuSelectionCursor::glide() {
    const auto step = [this, start = getCurrent()](float progress) {
        if (selectedTransform) {
            const float eased =
                AbstractAction::BendProgress(AbstractAction::MoveType::EaseOut, progress);
            applyPoints(engine::lerpUnclamped(start, getPoints(*selectedTransform), eased));
        }
    };
    playAnim(moveAnim);
    // Must follow playAnim, which would stop it as the last transition. Held in both handles, it
    // keeps eachFrame from placing the cursor and available() false until it ends.
    transitionAnim_ = moveAction_ = actionManager_.doTimedAction(period, bind(step));
}

// The state changes at once, so repeated calls do not restart the clip, but the object stays
// active and the target set until the clip has ended.
void KXMenuSelectionCursor::hide() {
    if (state_ != State::visible) {
        return;
    }
    state_ = State::hiding;
    playAnim(hideAnim, bind([this] {
                 setGoActive(false);
                 state_ = State::hidden;
                 selectedTransform.reset();
                 actionManager_.stopAllActions();
             }));
}

bool KXMenuSelectionCursor::playPress() {
    if (state_ != State::visible) {
        return false;
    }
    // The idle clip poses the same body, so it has to stop first; the end of the press starts it
    // again.
    stop(bodyAnimLoop_);
    playBodyAnim(pressClip, bodySpeed, bind(&KXMenuSelectionCursor::playBodyLoop));
    return true;
}

bool KXMenuSelectionCursor::setSliderMode(KXMenuControlWithoutCursor::Direction direction) {
    if (!available()) {
        return false;
    }
    const bool across = direction == KXMenuControlWithoutCursor::Direction::leftRight;
    // Take a corner of (2, -0.5) and an offset of 0.3. A horizontal slider gets its arrows at x
    // 2.3 and -2.3. A vertical one uses the half height, which gives 0.8 and -0.8, and the
    // parent's turn by 90 degrees makes the right arrow the upper one.
    const Vec3 corner = getPoints(*selectedTransform).body;
    const float reach = across ? corner.x : -corner.y;
    setX(*right, reach, sliderButtonOffset);
    setX(*left, -reach, -sliderButtonOffset);
    arrowParent->setLocalEulerAngles({0.0f, 0.0f, across ? 0.0f : 90.0f});
    playAnim(sliderInAnim);
    return true;
}

bool KXMenuSelectionCursor::goToNormalMode() {
    if (!available()) {
        return false;
    }
    playAnim(moveAnim);
    return true;
}

KXMenuSelectionCursor::Action KXMenuSelectionCursor::playAnim(std::string_view clip,
                                                              Callback<> onFinish) {
    stopLast();
    return transitionAnim_ =
               scrubClip(actionManager_, playFrozen(*anim, clip), std::move(onFinish));
}

KXMenuSelectionCursor::Action KXMenuSelectionCursor::playBodyAnim(int clip, float speed,
                                                                  Callback<> onFinish) {
    // For example, 30 frames at a rate of 30 and a speed of 0.5 take 2 seconds.
    const float seconds = bodyAnim->animAt(clip).frameCount() / (bodyAnim->FrameRate() * speed);
    return actionManager_.doTimedAction(
        seconds, bind([this, clip](float progress) { bodyAnim->setPose(clip, progress); }),
        std::move(onFinish));
}

// Starts nothing while the idle clip runs, so moves can call it freely. As the clip's own finish
// callback, it relies on the ended action already counting as finished.
void KXMenuSelectionCursor::playBodyLoop() {
    if (!alive(bodyAnimLoop_)) {
        bodyAnimLoop_ =
            playBodyAnim(idleClip, bodySpeed, bind(&KXMenuSelectionCursor::playBodyLoop));
    }
}

void KXMenuSelectionCursor::stop(const Action& action) {
    if (action) {
        action->stop();
    }
}

void KXMenuSelectionCursor::setX(engine::Transform& arrow, float pos, float extra) {
    arrow.setLocalPosition2D({pos + extra, 0.0f});
}

// Slides the point along its line of sight to depth z, where the camera sees it in the same place:
// (3, 1, 20) with z 10 becomes (1.5, 0.5, 10). The point has to lie in front of the camera.
Vec3 KXMenuSelectionCursor::toLocal(Vec3 worldPoint) const {
    const Vec3 seen = KXCamera::Shared()->Tr().inverseTransformPoint(worldPoint);
    return seen * (z / seen.z);
}

KXMenuSelectionCursor::PointPair KXMenuSelectionCursor::getPoints(
    const engine::ui::Box& box) const {
    const auto project = [&](Vec2 point) {
        return toLocal(box.transform().transformPoint(engine::toVec3(point)));
    };
    const Rect rect = box.rect();
    const Vec3 center = project(rect.center());
    const Vec3 scale = engine::toVec3(transform().localScale(), 1.0f);
    // Dividing by the cursor's scale undoes what its transform applies to the body: a corner 2 to
    // the right of the centre at scale 2 gives 1.
    return {center, (project({rect.xMax(), rect.y}) - center) / scale};
}

KXMenuSelectionCursor::PointPair KXMenuSelectionCursor::getCurrent() const {
    return {transform().localPosition(), bodyParent->localPosition()};
}

void KXMenuSelectionCursor::applyPoints(const PointPair& points) {
    transform().setLocalPosition(points.center);
    bodyParent->setLocalPosition(points.body);
}

void KXMenuSelectionCursor::testPrint(const Value& value) const {
    engine::log::info("{}: {}", logName(), value.toString());
}

// The strings are separate from the members, so renaming a member does not rename its field.
void KXMenuSelectionCursor::describe(engine::TypeBuilder<KXMenuSelectionCursor>& type) {
    type.field("anim", &KXMenuSelectionCursor::anim)
        .field("bodyAnim", &KXMenuSelectionCursor::bodyAnim)
        .field("pressAnim", &KXMenuSelectionCursor::pressAnim)
        .field("rightAnim", &KXMenuSelectionCursor::rightAnim)
        .field("leftAnim", &KXMenuSelectionCursor::leftAnim)
        .field("hideAnim", &KXMenuSelectionCursor::hideAnim)
        .field("showAnim", &KXMenuSelectionCursor::showAnim)
        .field("sliderInAnim", &KXMenuSelectionCursor::sliderInAnim)
        .field("moveAnim", &KXMenuSelectionCursor::moveAnim)
        .field("bodyParent", &KXMenuSelectionCursor::bodyParent)
        .field("right", &KXMenuSelectionCursor::right)
        .field("left", &KXMenuSelectionCursor::left)
        .field("arrowParent", &KXMenuSelectionCursor::arrowParent)
        .field("sliderButtonOffset", &KXMenuSelectionCursor::sliderButtonOffset)
        .field("period", &KXMenuSelectionCursor::period)
        .field("scaleOverDistanceToCamera", &KXMenuSelectionCursor::scaleOverDistanceToCamera)
        .field("allRenderers", &KXMenuSelectionCursor::allRenderers)
        .field("defaultSortingOrder", &KXMenuSelectionCursor::defaultSortingOrder)
        .field("z", &KXMenuSelectionCursor::z)
        .field("particlesToSetSimulationSpaces",
               &KXMenuSelectionCursor::particlesToSetSimulationSpaces);
}
ENGINE_REGISTER(KXMenuSelectionCursor);

}  // namespace quillon
