/*
 * Moves an item by its speed each frame and wraps it to the far side when it passes a limit, which
 * findLimits works out once at the start.
 */
#include "terrain/background/move_forever.hpp"

#include "terrain/background/background_root.hpp"

namespace quillon {

Ref<SBRoot> SBMoveForever::findRoot() const {
    return componentInParents<SBRoot>();
}

Vec3 SBMoveForever::posRelativeToRoot() const {
    const engine::Transform& parent = *transform().parent();
    return parent.localPosition() + transform().localPosition() * parent.localScale().x;
}

void SBMoveForever::findLimits() {
    const SBRoot& root = *findRoot();
    const engine::Transform& parent = *transform().parent();
    const float depth = posRelativeToRoot().z;
    const Vec2 seen(root.xmin(depth), root.xmax(depth));
    // The visible span goes into the parent's space, then gains half a width on each side: -10 to
    // 10, under a parent at 2 with scale 2, gives -6 to 4, and a width of 4 makes it -8 to 6.
    xlimits =
        (seen - parent.localPosition().x) / parent.localScale().x + Vec2(-width, width) / 2.0f;

    const float scale = transform().localScale().x;
    // Scaled in place, so a second call would scale them again.
    xvel *= scale;
    width *= scale;
}

void SBMoveForever::eachFrame() {
    Vec3 position = transform().localPosition();
    position.x += xvel * engine::time::delta();
    if (xvel < 0.0f && position.x < xlimits.x) {
        position.x = xlimits.y + width / 2.0f;
    } else if (xvel >= 0.0f && position.x > xlimits.y) {
        position.x = xlimits.x - width / 2.0f;
    }
    transform().setLocalPosition(position);
}

void SBMoveForever::describe(engine::TypeBuilder<SBMoveForever>& type) {
    type.field("xvel", &SBMoveForever::xvel).field("width", &SBMoveForever::width);
}
ENGINE_REGISTER(SBMoveForever);

}  // namespace quillon
