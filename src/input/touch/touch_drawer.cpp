#include "input/touch/touch_drawer.hpp"

#include "engine/render/line_renderer.hpp"

namespace quillon {

namespace {

constexpr int trailFrames = 10;

}  // namespace

void KXTouchDrawer::whenEnabled() {
    lr->points.resize(2);
    poses = {};
}

void KXTouchDrawer::eachFrame() {
    poses.Enqueue(tr->localPosition());
    while (poses.Count() > trailFrames) {
        poses.Dequeue();
    }
    const Vec3 origin = tr->parent() ? tr->parent()->position() : Vec3();
    lr->points = {origin + poses.Tail(), origin + poses.Peek()};
}

void KXTouchDrawer::describe(engine::TypeBuilder<KXTouchDrawer>& type) {
    type.field("lr", &KXTouchDrawer::lr).field("tr", &KXTouchDrawer::tr);
}
ENGINE_REGISTER(KXTouchDrawer);

}  // namespace quillon
