/*
 * Aims the camera over the map and turns scrolls, pinches and taps into moves between one world
 * close up and the far view. Moves go through setCameraPoint, which fits the frame into the
 * camera's bounds, except for the jump in resetCameraPos. The place for a world comes from
 * worldPoint, which zooming, scrolling and the search for the nearest world share, so they agree
 * about where a world is. setState carries a change of zoom on to the HUD and the selectables.
 */
#include "engine/physics/collider.hpp"
#include "engine/render/screen.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/detail_panel.hpp"
#include "hud/level_select/gesture_area.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/level_select/world_map.hpp"
#include "input/touch/button.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

// What a gesture across the whole screen does.
constexpr float farScrollUnits = 260.0f;
constexpr float zoomedScrollWorlds = 2.0f;
constexpr float pinchUnits = 120.0f;

/// In screens a frame.
constexpr float flickSpeed = 0.005f;

/// What the stones keep free beside them, in screen heights.
constexpr float stoneMargin = 0.02f;

}  // namespace

void KXLevelSelectMenuUI::zoomToWorld(int index, Vec3 tightness) {
    const World& world = worldList.at(index);
    // Asked before setState, after which the state is Zoomed in any case and the sound would not
    // play.
    if (state_ != State::Zoomed) {
        postAk(akZoomIn);
    }
    setState(State::Zoomed);
    setSelectedWorld(index);
    setWorldButtonsEnabled(false);
    // The offset counts from the selected world. Left at 0.7 from world 2, it would make
    // scrolledWorld() give 3.7 right after a zoom to world 3.
    zoomedScrollOffset_ = 0.0f;
    setCameraPoint(worldPoint(index), tightness);

    // While the hero runs and does not stay on this world, neither branch applies: the panel and
    // the gamepad's selection are left as they are.
    if (characterRunner->isStayingOnWorld(world)) {
        characterStoppedRunning();
    } else if (!characterRunner->isRunning()) {
        detailStone->hide();
        offerStonesOf(world);
    }
}

void KXLevelSelectMenuUI::offerStonesOf(const World& world) {
    // The panel's button goes with the panel, off the screen.
    const Level* furthest = nullptr;
    for (const Level& level : world.levels) {
        if (!level.node) {
            continue;
        }
        if (level.selectable() == menuControl.selected()) {
            return;
        }
        if (level.node->Unlocked()) {
            furthest = &level;
        }
    }
    if (furthest) {
        menuControl.Select(furthest->selectable());
    }
}

void KXLevelSelectMenuUI::zoomToNearestWorld() {
    setSelectedWorld(findNearestWorld());
    zoomToWorld(SelectedWorld());
}

bool KXLevelSelectMenuUI::ZoomOut() {
    if (isReadyToInteract()) {
        zoomOut();
    }
    return isReadyToInteract();
}

Vec3 KXLevelSelectMenuUI::cameraPoint() const {
    return KXCamera::Shared()->point;
}

void KXLevelSelectMenuUI::setCameraPoint(Vec3 point, Vec3 tightness) {
    KXCamera& camera = *KXCamera::Shared();
    camera.point =
        camera.ensureBounds(point, camera.calculateHalfFrameSizeForDistance(worldsZ - point.z));
    camera.currentApproachRate = tightness;
}

Vec3 KXLevelSelectMenuUI::worldPoint(int index) const {
    const World& world = worldList.at(index);
    return clearOfPanel(world, world.getWorldPos(transform()));
}

Vec3 KXLevelSelectMenuUI::clearOfPanel(const World& world, Vec3 point) const {
    // On a narrow screen the panel would cover the stones on the right: the camera moves right,
    // and back where the room left of the panel is too narrow for all of them.
    const std::optional<Rect> area = stonesArea(world);
    const Vec2 screen = engine::screen::size();
    const float margin = screen.y * stoneMargin;
    const Rect panel = detailStone->openScreenRect();
    const float right = panel.x - margin;
    if (!area || right <= margin || !isCovered(*area, point, panel, margin)) {
        return point;
    }
    const KXCamera& camera = *KXCamera::Shared();
    float distance = worldsZ - camera.convertZ(point.z);
    float unitsPerPixel = 2.0f * camera.calculateHalfFrameSizeForDistance(distance).y / screen.y;
    // Backs the camera off until the stones fit between the margin and the panel, counting on the
    // frame growing in step with the distance. On a 1000 by 1000 screen with the panel at 640,
    // margin is 20 and right is 620; an area 30 units wide needs 30 / 600 = 0.05 units per pixel,
    // so from 0.04 the distance grows by a factor of 1.25.
    if (const float needed = area->width / (right - margin); needed > unitsPerPixel) {
        distance *= needed / unitsPerPixel;
        unitsPerPixel = needed;
        point.z = camera.reverseConvertZ(worldsZ - distance);
    }
    const float middle = screen.x / 2.0f;
    // The least x keeps the right edge of the stones off the panel, the most x keeps their left
    // edge on the screen. In the same example, with the area from 0 to 30, both come to 24: 30 -
    // 120 * 0.05 and 0 + 480 * 0.05. The outer max lets the panel side win if rounding swaps them.
    const float leastX = area->xMax() - (right - middle) * unitsPerPixel;
    const float mostX = area->x + (middle - margin) * unitsPerPixel;
    point.x = std::max(leastX, std::min(point.x, mostX));
    return point;
}

bool KXLevelSelectMenuUI::isCovered(const Rect& area, Vec3 point, const Rect& panel,
                                    float margin) const {
    const KXCamera& camera = *KXCamera::Shared();
    const Vec2 half = camera.calculateHalfFrameSizeForDistance(worldsZ - camera.convertZ(point.z));
    // The camera comes to rest inside its bounds, perhaps not at the point asked for, so the test
    // starts from the adjusted point.
    const Vec2 lowest = Vec2(camera.ensureBounds(point, half)) - half;
    const Vec2 pixelsPerUnit = Vec2(engine::screen::size()) / (half * 2.0f);
    const Rect onScreen = Rect::fromCorners((area.min() - lowest) * pixelsPerUnit,
                                            (area.max() - lowest) * pixelsPerUnit);
    return onScreen.overlaps(Rect::fromCorners(panel.min() - margin, panel.max() + margin));
}

std::optional<Rect> KXLevelSelectMenuUI::stonesArea(const World& world) const {
    std::optional<Rect> area;
    const auto take = [&area](Vec2 low, Vec2 high) {
        // The first stone starts the area. Growing it from an empty rectangle at the origin would
        // draw the origin in, and a world without stones could not be told apart.
        area = area ? Rect::fromCorners(glm::min(area->min(), low), glm::max(area->max(), high))
                    : Rect::fromCorners(low, high);
    };
    for (const Level& level : world.levels) {
        if (level.node) {
            const engine::Bounds touch = level.node->col2D->bounds();
            take(Vec2(touch.min()), Vec2(touch.max()));
            const Vec2 standing = characterRunner->getPos(level);
            take(standing, standing);
        }
    }
    return area;
}

void KXLevelSelectMenuUI::reframeForNewScreenShape() {
    const engine::Vec2i shape = engine::screen::size();
    // The exchange stands first, so the new shape is noted even when a later test refuses. The far
    // view can do without the correction, as the next zoomToWorld asks worldPoint again.
    if (std::exchange(screenShape_, shape) == shape || !prepared_ || state_ != State::Zoomed ||
        gestureArea_->state != KXLevelSelectMenuGestureArea::GestureState::Idle) {
        return;
    }
    setCameraPoint(worldPoint(SelectedWorld()), KXCamera::Shared()->currentApproachRate);
}

// Reads the depth off the line through the two far points by height alone, and goes on past both
// ends. With (y 0, z -100) and (y 200, z -300), y 50 gives -150 and y -20 gives -80. The two
// heights must differ, or the division is by zero.
float KXLevelSelectMenuUI::getFarZForPoint(Vec3 point) const {
    return engine::lerpUnclamped(camBottomPos.z, camTopPos.z,
                                 (point.y - camBottomPos.y) / (camTopPos.y - camBottomPos.y));
}

int KXLevelSelectMenuUI::findNearestWorld() const {
    const auto distanceTo = [this](int index) {
        return engine::lengthSquared(worldPoint(index) - cameraPoint());
    };
    int nearest = 0;
    for (int index = 1; index <= maxUnlockedWorldIndex_; ++index) {
        if (distanceTo(index) < distanceTo(nearest)) {
            nearest = index;
        }
    }
    return nearest;
}

void KXLevelSelectMenuUI::resetCameraPos() {
    const Vec3 point = worldPoint(SelectedWorld());
    KXCamera& camera = *KXCamera::Shared();
    camera.setExtraRule(nullptr);
    camera.stayAtPoint(point, CAMERA_FOLLOW_TIGHTNESS);
    camera.Tr().setPosition(point);
}

void KXLevelSelectMenuUI::setState(State state) {
    // Acts only on a change of state, so refreshZoom can call this for each step of a pinch.
    if (std::exchange(state_, state) != state) {
        hud->setWorldButtonVisiblility(state == State::Zoomed);
        refreshWorldSelectables(false);
    }
}

void KXLevelSelectMenuUI::zoomOut() {
    setState(State::Far);
    setWorldButtonsEnabled(true);
    setCameraPoint(engine::toVec3(cameraPoint(), getFarZForPoint(cameraPoint())));
    detailStone->hide();
    postAk(akZoomOut);
}

void KXLevelSelectMenuUI::setWorldButtonsEnabled(bool enabled) {
    for (const World& world : worldList) {
        if (world.worldUI) {
            world.worldUI->setEnabled(enabled);
        }
    }
}

void KXLevelSelectMenuUI::worldUI_onClick(Button4& land) {
    if (const int index = land.pocket.asInt();
        controlEnabled() && index <= maxUnlockedWorldIndex_) {
        zoomToWorld(index);
    }
}

float KXLevelSelectMenuUI::scrolledWorld() const {
    return zoomedScrollOffset_ + static_cast<float>(SelectedWorld());
}

int KXLevelSelectMenuUI::worldBelowScroll() const {
    // Held one short of the last open world, so that the world after it is open too. With 3 as the
    // last and a scroll of 3.2 this gives 2. The callers turn away the case of a single open
    // world, where the range would run from 0 to -1.
    return engine::clamp(engine::floorToInt(scrolledWorld()), 0, maxUnlockedWorldIndex_ - 1);
}

void KXLevelSelectMenuUI::refreshScroll(Vec2 movement) {
    if (state_ == State::Far) {
        const Vec3 point = cameraPoint() - engine::toVec3(movement) * farScrollUnits;
        setCameraPoint(engine::toVec3(point, getFarZForPoint(point)));
    } else if (state_ == State::Zoomed) {
        zoomedScrollOffset_ -= movement.y * zoomedScrollWorlds;
        refreshScrollForZoomedOffset();
    }
}

void KXLevelSelectMenuUI::refreshScrollForZoomedOffset() {
    if (maxUnlockedWorldIndex_ == 0) {
        return;
    }
    const int below = worldBelowScroll();
    const Vec3 point = engine::lerp(worldPoint(below), worldPoint(below + 1),
                                    scrolledWorld() - static_cast<float>(below));
    setCameraPoint(engine::toVec3(point, cameraPoint().z));
}

void KXLevelSelectMenuUI::scrollEnded(Vec2 speed) {
    if (state_ != State::Zoomed || maxUnlockedWorldIndex_ == 0) {
        return;
    }
    // Released at 2.3, a flick with negative speed goes on to world 3, one with positive speed
    // back to 2, and a slow release rounds to 2.
    if (std::abs(speed.y) > flickSpeed) {
        zoomToWorld(worldBelowScroll() + (speed.y < 0.0f ? 1 : 0));
    } else {
        zoomToWorld(engine::clamp(engine::roundToInt(scrolledWorld()), 0, maxUnlockedWorldIndex_));
    }
}

void KXLevelSelectMenuUI::refreshZoom(float spread) {
    const Vec3 point = cameraPoint();
    const float z = engine::clamp(point.z + spread * pinchUnits, getFarZForPoint(point),
                                  worldPoint(findNearestWorld()).z);
    setCameraPoint(engine::toVec3(point, z));
    setState(State::Zooming);
}

void KXLevelSelectMenuUI::zoomEnded(float speed) {
    const bool zoomsIn = std::abs(speed) > flickSpeed ? speed > 0.0f : state_ == State::Zoomed;
    zoomsIn ? zoomToNearestWorld() : zoomOut();
}

}  // namespace quillon
