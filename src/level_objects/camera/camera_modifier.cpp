/*
 * Makes an outlined trigger report its camera area while a body is inside, and constrains the
 * camera during that time. init builds the trigger and leaves the component disabled; bodyEntered
 * or a ForceOn input enables it, and afterFrame then reports the area to the map's manager. The
 * manager reaches applyLimits through the area's extra rule: leadTarget first moves the camera
 * ahead of the followed point, then the frame is held inside the limits. enteringCollider_ tells a
 * visit begun by a body from a forced one.
 */
#include "level_objects/camera/camera_modifier.hpp"

#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera_area_manager.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {
namespace {

constexpr float combineFactor = 8192.0f;
constexpr float maxVal = 512.0f;
constexpr float smallestLimit = 0.01f;
constexpr int forcedPriority = 10;
/// The aim of a lead moves this much faster than the target.
constexpr float leadSpeed = 1.5f;

float coarsePart(float value) {
    // Rounds down to a step of 1/8192, which leaves the range below one step free for the second
    // packed number.
    return std::floor(value * combineFactor) / combineFactor;
}

/// Holds one axis on the allowed side of a limit; `inward` is 1 for a lower limit and -1 for an
/// upper one. A camera that is pushed across stops at it, and one that starts beyond it eases in.
/// Answers whether the limit applied.
bool holdAtLimit(KXCamera::CameraPosModifyArgs& args, int axis, float limit, float inward) {
    constexpr float stopMargin = 0.001f;
    constexpr float easeMargin = 0.1f;
    constexpr float easeRate = 0.05f;
    const auto isBeyond = [&](float value) { return (value - limit) * inward < 0.0f; };

    if (!isBeyond(args.newCameraPos[axis])) {
        return false;
    }
    const float old = args.oldCameraPos[axis];
    // With a lower limit of 10, a move from 12 to 9 ends at 10.001, while a camera already at 8
    // eases to 8.105, 5% of the way to 10.1. Aiming past the limit lets the ease cross it instead
    // of only creeping closer. Immediate mode skips the ease.
    args.newCameraPos[axis] = isBeyond(old) && !args.immediateMode
                                  ? engine::lerp(old, limit + easeMargin * inward, easeRate)
                                  : limit + stopMargin * inward;
    return true;
}

Vec2 followedPoint() {
    const KXCamera& camera = *KXCamera::Shared();
    return camera.target() ? camera.target()->position() : camera.point;
}

}  // namespace

void CameraAreaSettings::describe(engine::TypeBuilder<CameraAreaSettings>& type) {
    using Self = CameraAreaSettings;
    type.field("area", &Self::area)
        .field("minY", &Self::minY)
        .field("maxY", &Self::maxY)
        .property("limitsX", &Self::limitsX, &Self::setLimitsX)
        .field("minMaxX", &Self::minMaxX)
        .field("frontOffsetRate", &Self::frontOffsetRate)
        .field("backOffsetRate", &Self::backOffsetRate)
        .field("frontYOffsetMultiplayer", &Self::frontYOffsetMultiplayer);
}

void CameraAreaPreset::describe(engine::TypeBuilder<CameraAreaPreset>& type) {
    type.base<CameraAreaSettings>().field("name", &CameraAreaPreset::name);
}

void KXCameraModifier::describe(engine::TypeBuilder<KXCameraModifier>& type) {
    type.base<KXPolygonModifier>().field("settings", &KXCameraModifier::settings);
}
ENGINE_REGISTER(KXCameraModifier);

Vec2 CameraAreaSettings::limitsX() const {
    const float left = coarsePart(minMaxX);
    // For a packed value of 320.05859375 / 8192, the coarse part gives 320 / 8192 * 512 = 20,
    // returned as -20, and the remainder gives 0.05859375 * 512 = 30.
    return Vec2(-left, (minMaxX - left) * combineFactor) * maxVal;
}

void CameraAreaSettings::setLimitsX(Vec2 limits) {
    // The limit has to be the first argument: min and max return that one when a comparison with
    // NaN fails, so NaN survives and makes the whole packed value NaN. Otherwise the left limit is
    // held to at most -0.01 and the right one to at least 0.01.
    const float left = -std::min(limits.x, -smallestLimit);
    const float right = std::max(limits.y, smallestLimit);
    // The left limit is rounded toward zero: -20.05 reads back as -20. The right one has to stay
    // below 512, or it would spill into the steps that hold the left.
    minMaxX = coarsePart(left / maxVal) + right / maxVal / combineFactor;
}

void KXCameraModifier::init(KXMap& map) {
    // Being enabled means that the area is reported, so the component starts disabled and waits
    // for a body or an input.
    setEnabled(false);
    parentTr_ = getParentTransfom(map);
    const std::array limits{settings.minY, settings.maxY, settings.minMaxX,
                            settings.frontOffsetRate};
    if (std::ranges::any_of(limits, [](float limit) { return !std::isnan(limit); })) {
        // leadTarget clamps between both rates, so a front rate alone has to supply the back one
        // as well.
        if (std::isnan(settings.backOffsetRate)) {
            settings.backOffsetRate = settings.frontOffsetRate;
        }
        settings.area.extraRule = bind(&KXCameraModifier::applyLimits);
    }
    placeArea();

    trigger_ = generateTrigger(parent ? parentTr_ : map.rbTr(), layers::camera, true);
    const auto notifier = trigger_->addComponent<Trigger2DEnterExitNotifier>();
    notifier->TriggerEnterAction = bind(&KXCameraModifier::bodyEntered);
    notifier->TriggerExitAction = bind(&KXCameraModifier::bodyLeft);
}

Value KXCameraModifier::handleInput(int port, const Value& payload) {
    KXCameraArea& area = settings.area;
    switch (static_cast<In>(port)) {
        case In::ForceOn:
            // A second ForceOn keeps the value saved by the first: priority 3 becomes 10, and
            // Release still restores 3. A priority above 10 is left as it is.
            origialPriority_ = origialPriority_.value_or(area.priority);
            area.priority = std::max(area.priority, forcedPriority);
            switchTo(true, false);
            break;
        case In::Release:
            // Without an earlier ForceOn nothing is saved, and the priority stays unchanged.
            area.priority = std::exchange(origialPriority_, std::nullopt).value_or(area.priority);
            switchTo(false, true);
            break;
        case In::Disable:
            switchTo(false, false);
            break;
        case In::Enable:
            // Only the trigger comes back; an area that is not being reported waits for a body to
            // enter.
            trigger_->setEnabled(true);
            break;
        case In::SetImmediate:
            area.immediate = payload.asInt() != 0;
            break;
        case In::SetTightness:
            area.followTightness = payload.asVector();
            break;
    }
    return {};
}

void KXCameraModifier::switchTo(bool reporting, bool triggerOn) {
    setEnabled(reporting);
    trigger_->setEnabled(triggerOn);
    // The exit that switching the trigger off raises must not end a forced area.
    enteringCollider_ = nullptr;
}

void KXCameraModifier::bodyEntered(engine::Collider& other) {
    // While the area is reported, further bodies are ignored, so the first one alone decides when
    // the visit ends. A forced area records no collider, so no exit ends it.
    if (other.isTrigger() || enabled()) {
        return;
    }
    enteringCollider_ = other;
    if (!std::isnan(settings.frontOffsetRate)) {
        // The lead starts from where the camera stands, so entering the area causes no jump in the
        // aim.
        targetPos_ = followedPoint();
        targetCameraPos_ = KXCamera::Shared()->position().x;
    }
    setEnabled(true);
}

void KXCameraModifier::bodyLeft(engine::Collider& other) {
    if (enabled() && enteringCollider_ == &other) {
        setEnabled(false);
        enteringCollider_ = nullptr;
    }
}

void KXCameraModifier::afterFrame() {
    // Placing comes before reporting, so the manager reads the area at the current pos. The report
    // has to be repeated, or the manager's tolerance runs out.
    placeArea();
    if (const Ref<KXMap> map = KXLevelContext::Shared()->CurrentMap()) {
        map->CameraAreaManager()->characterStay(settings.area);
    }
}

void KXCameraModifier::placeArea() {
    settings.area.parent = parentTr_;
    settings.area.localPosition = engine::toVec3(pos);
}

void KXCameraModifier::applyLimits(KXCamera::CameraPosModifyArgs& args) {
    if (!std::isnan(settings.frontOffsetRate)) {
        leadTarget(args);
    }
    // Nothing lies beyond a limit that is NaN.
    const Vec2 origin = settings.area.Position();
    // Limits bind the edges of the frame, while the rule moves its centre: with minY 0 and a half
    // height of 5, the centre stays at least 5 above the area's position.
    const Vec2 lowest = origin + Vec2(settings.minX(), settings.minY) + args.halfFrameSize;
    const Vec2 highest = origin + Vec2(settings.maxX(), settings.maxY) - args.halfFrameSize;
    holdAtLimit(args, 1, lowest.y, 1.0f);
    // If the frame is taller than the limits allow, the upper limit has the last word because it
    // is applied second. In x, the else gives precedence to the lower one.
    holdAtLimit(args, 1, highest.y, -1.0f);
    if (holdAtLimit(args, 0, lowest.x, 1.0f)) {
        // The aim is pulled back to the limit as well. Otherwise it could stay beyond, and the
        // camera would wait at the edge until the aim had returned.
        targetCameraPos_ = std::max(lowest.x, targetCameraPos_);
    } else if (holdAtLimit(args, 0, highest.x, -1.0f)) {
        targetCameraPos_ = std::min(highest.x, targetCameraPos_);
    }
}

void KXCameraModifier::leadTarget(KXCamera::CameraPosModifyArgs& args) {
    const Vec2 followed = followedPoint();
    if (args.immediateMode) {
        args.newCameraPos.x = targetCameraPos_ = followed.x;
        return;
    }
    const float frameWidth = 2.0f * args.halfFrameSize.x;
    // With a frame 20 wide and a front rate of 0.1, a target going from 0 to 4 takes the aim from
    // 0 to 6, which is also the upper bound, 4 + 2. The aim gains half of each movement until it
    // leads by its full share.
    targetCameraPos_ = engine::clamp(targetCameraPos_ + (followed.x - targetPos_.x) * leadSpeed,
                                     followed.x - frameWidth * settings.backOffsetRate,
                                     followed.x + frameWidth * settings.frontOffsetRate);
    // Stored only after the aim has used the old value, since the difference between the two is
    // the movement since the last call.
    targetPos_ = followed;

    const Vec3 rate = KXCamera::Shared()->currentApproachRate;
    const float aimX = targetCameraPos_ + args.lastAppliedOffset.x;
    args.newCameraPos.x = KXCamera::approach(args.oldCameraPos.x, aimX, rate.x);
    if (std::isnan(settings.frontYOffsetMultiplayer) || std::isnan(aimX)) {
        return;
    }
    const Vec3 anchor = settings.area.CameraPos();
    // With a multiplier of 0.5 and an aim 4 to the right of the anchor, the slope lies 2 below
    // anchor.y. followRate.y then blends from the slope at 0 to the followed height at 1, and
    // anchor.y - pos.y is added in either case.
    const float slope = anchor.y + (anchor.x - aimX) * settings.frontYOffsetMultiplayer;
    const float aimY = anchor.y - pos.y + slope + (followed.y - slope) * settings.area.followRate.y;
    args.newCameraPos.y = KXCamera::approach(args.oldCameraPos.y, aimY, rate.y);
}

}  // namespace quillon
