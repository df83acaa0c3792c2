/*
 * Works out whether a control may be used, which control comes next in a direction, and how far it
 * is swollen. neighbour() answers the wired field or has nearestToward() score the other
 * selectables by their centres in screen pixels, a measure that controls of different canvases
 * share. A press selects the object, and advanceSwell() asks the shared PointerDispatcher about
 * the pointers on each call, so only swell_ has to be remembered in between.
 */
#include "engine/ui/selectable.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_dispatcher.hpp"

namespace engine::ui {

namespace {

constexpr float swellSpeed = 1.2f;      ///< Scale a second.
// A cosine of 0.1 is about 84 degrees off the heading, so just the controls almost square to it,
// or behind, are left out.
constexpr float leastAlignment = 0.1f;  ///< The cosine beyond which a control counts as ahead.

Vec2 pixelOf(const Selectable& control) {
    return control.box().localToScreen(control.box().rect().center());
}

/// It is on the screen, and nothing of another canvas, such as a menu's shade, lies over it.
bool isInSight(const Selectable& control) {
    const Vec2 pixel = pixelOf(control);
    if (!Rect::fromCorners({}, screen::size()).contains(pixel)) {
        return false;
    }
    const Ref<Graphic> topmost = Canvas::topmostAt(pixel);
    // A graphic of the control's own canvas does not count as cover, since the topmost one may
    // well be the control's own picture.
    return !topmost ||
           topmost->componentInParents<Canvas>() == control.componentInParents<Canvas>();
}

}  // namespace

void Navigation::describe(TypeBuilder<Navigation>& type) {
    type.field("mode", &Navigation::mode)
        .field("up", &Navigation::up)
        .field("down", &Navigation::down)
        .field("left", &Navigation::left)
        .field("right", &Navigation::right);
}

bool Selectable::isInteractable() const {
    // Begins at the control's own object, so a group beside it counts too. A disabled group is
    // passed over, and no group can bring back a control whose own flag is off.
    for (Ref<Transform> node = transform(); interactable && node; node = node->parent()) {
        if (const Ref<Group> group = node->component<Group>();
            group && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return interactable;
}

Ref<Selectable> Selectable::neighbour(Direction direction) const {
    // Must keep the order of Direction, whose value is the index below. Up is positive y.
    const std::pair<const Ref<Selectable>&, Vec2> ways[] = {{navigation.up, {0, 1}},
                                                            {navigation.down, {0, -1}},
                                                            {navigation.left, {-1, 0}},
                                                            {navigation.right, {1, 0}}};
    const auto& [wired, heading] = ways[static_cast<int>(direction)];
    if (navigation.mode == Navigation::Mode::Explicit) {
        return wired;
    }
    return navigation.mode == Navigation::Mode::Automatic ? nearestToward(heading) : nullptr;
}

Ref<Selectable> Selectable::nearestToward(Vec2 heading) const {
    // Within a canvas, a control may be scrolled out of sight and still be the next.
    const Ref<Canvas> canvas = componentInParents<Canvas>();
    const auto isReachable = [&](const Selectable& other) {
        return (canvas && other.componentInParents<Canvas>() == canvas) || isInSight(other);
    };
    Ref<Selectable> best;
    float bestScore = 0.0f;
    for (const Ref<Selectable>& other : findComponents<Selectable>()) {
        if (other == this || !other->isUsable() ||
            other->navigation.mode == Navigation::Mode::None || !isReachable(*other)) {
            continue;
        }
        // Near and straight ahead beats far or off to the side.
        const Vec2 offset = pixelOf(*other) - pixelOf(*this);
        const float alignment = glm::dot(normalized(offset), heading);
        // The cosine divided by the distance: 100 pixels straight ahead scores 0.01, while 100
        // pixels at 60 degrees scores 0.005, the same as 200 straight ahead. On a tie the first
        // one found stays.
        const float score = alignment / glm::length(offset);
        if (alignment > leastAlignment && score > bestScore) {
            best = other;
            bestScore = score;
        }
    }
    return best;
}

float Selectable::advanceSwell(float seconds) {
    const PointerDispatcher& pointers = shared<PointerDispatcher>();
    // The press is asked about first, because a pressed control may be hovered as well.
    const float wanted = pointers.isPressed(object())   ? pressScale
                         : pointers.isHovered(object()) ? hoverScale
                                                        : 1.0f;
    // A control that stops being interactable eases back to 1 instead of jumping. The walk up the
    // tree in isInteractable() is made only when there is another scale to reach.
    swell_ = moveTowards(swell_, wanted != 1.0f && isInteractable() ? wanted : 1.0f,
                         swellSpeed * seconds);
    return swell_;
}

void Selectable::whenPointerDown(PointerEvent& pointer) {
    if (pointer.isPrimary() && isInteractable()) {
        setSelectedObject(object());
    }
}

void Selectable::respondLikeAButton() {
    hoverScale = 1.05f;
    pressScale = 0.94f;
}

void Selectable::describe(TypeBuilder<Selectable>& type) {
    type.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("navigation", &Selectable::navigation)
        .field("hoverScale", &Selectable::hoverScale)
        .field("pressScale", &Selectable::pressScale)
        .field("disabledTint", &Selectable::disabledTint);
}
ENGINE_REGISTER(Selectable);

}  // namespace engine::ui
