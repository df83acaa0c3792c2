/*
 * Records the local position of `tr` each frame and stretches the two-point line between the
 * newest and the oldest one kept.
 */
#include "input/touch/touch_drawer.hpp"

#include "engine/render/line_renderer.hpp"

namespace quillon {

namespace {

constexpr int trailFrames = 10;

}  // namespace

void KXTouchDrawer::whenEnabled() {
    lr->points.resize(2);
    poses_ = {};
}

void KXTouchDrawer::eachFrame() {
    poses_.Enqueue(tr->localPosition());
    while (poses_.Count() > trailFrames) {
        poses_.Dequeue();
    }
    // Stored positions are local, so the parent's current position is added to both ends and the
    // line travels with the parent.
    const Vec3 origin = tr->parent() ? tr->parent()->position() : Vec3();
    lr->points = {origin + poses_.Tail(), origin + poses_.Peek()};
}

void KXTouchDrawer::describe(engine::TypeBuilder<KXTouchDrawer>& type) {
    type.field("lr", &KXTouchDrawer::lr).field("tr", &KXTouchDrawer::tr);
}
ENGINE_REGISTER(KXTouchDrawer);

}  // namespace quillon
