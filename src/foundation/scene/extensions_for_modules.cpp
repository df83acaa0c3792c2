/*
 * Carries out the helpers that touch the interface, clip playing and physics, mostly by one call
 * to the engine object they are given. Both contact readers end in share, which copies into one
 * buffer, so a span from either lasts only until the next call of either.
 */
#include <algorithm>

#include "engine/animation/clip_player.hpp"
#include "engine/physics/all.hpp"
#include "engine/physics/list_queries.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon::OrvexExtensionMethods {

namespace {

std::span<const engine::ContactPoint> share(const std::vector<engine::ContactPoint>& contacts) {
    auto& buffer = engine::shared<std::array<engine::ContactPoint, 20>>();
    // With 25 contacts the first 20 are kept; with 3 the span has length 3, and older entries
    // behind it stay out of view.
    const std::size_t count = std::min(contacts.size(), buffer.size());
    std::copy_n(contacts.begin(), count, buffer.begin());
    return {buffer.data(), count};
}

}  // namespace

void setAlpha(engine::ui::Graphic& graphic, float alpha) {
    graphic.setAlpha(alpha);
}

bool ScreenPointToLocalPointInRectangle(const engine::ui::Box& box, Vec2 screenPoint,
                                        const engine::Camera*, Vec2& point) {
    // The result is written in either case, so on false the caller's point holds a value that is
    // not finite.
    point = box.screenToLocal(screenPoint);
    return engine::isFinite(point);
}

engine::ClipState* PlayState(engine::ClipPlayer& player, std::string_view clip) {
    return player.play(clip);
}

engine::ClipState* CrossFadeState(engine::ClipPlayer& player, std::string_view clip,
                                  float fadeLength) {
    return player.crossFade(clip, fadeLength);
}

Vec2 getOffset(const engine::Collider& collider) {
    return collider.offset();
}

void setOffset(engine::Collider& collider, Vec2 offset) {
    collider.setOffset(offset);
}

Vec2 getPosition(const engine::Body& body) {
    return body.position();
}

std::span<const engine::ContactPoint> getContactsEasyNonAlloc(const engine::Collision& collision) {
    return share(collision.contacts);
}

std::span<const engine::ContactPoint> getContactsEasyNonAlloc(const engine::Body& body) {
    auto& all = engine::shared<std::vector<engine::ContactPoint>>();
    engine::physics::readContacts(body, all);
    return share(all);
}

void configureConnectedAnchor(engine::Joint& joint, const engine::Body& jointsBody) {
    const engine::Body& connected = *joint.connectedBody();
    // The anchor goes from the joint's body to the world and then into the connected body, and
    // that body's scale is divided out last. The joint must already have a connected body.
    const Vec2 local = connected.localPoint(jointsBody.worldPoint(joint.anchor()));
    joint.setConnectedAnchor(local / Vec2(connected.transform().localScale()));
}

}  // namespace quillon::OrvexExtensionMethods
