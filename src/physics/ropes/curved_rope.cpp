/*
 * Bends a built rope into a curve by placing, turning and stretching its pieces directly.
 * `settle()` fixes the control points from the authored offsets, then `eachFrame()` moves both
 * ends to their connections and lays the pieces anew. Frames run only between the visible and
 * invisible callbacks, which a watcher on the skin's object may have to pass on.
 */
#include "physics/ropes/curved_rope.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/disable_if_hidden.hpp"
#include "level_objects/camera/camera.hpp"
#include "physics/ropes/rope.hpp"
#include "physics/ropes/rope_node.hpp"

namespace quillon {

Value NVRopeBezier::handleInput(int port, const Value& /*payload*/) {
    if (In{port} == In::Settle) {
        settle();
    }
    return {};
}

void NVRopeBezier::whenCreated() {
    // Off until the first visible callback turns it on, so no frame is spent on a rope that is not
    // seen.
    setEnabled(false);
    if (!ropeComponent) {
        ropeComponent = componentInParents<KXRopeComponent>();
    }
    // The skin exists only once the rope is built, and this component may be created before the
    // rope has built itself.
    ropeComponent->rope->ensureBuilt();
    engine::SceneObject& seen = ropeComponent->rope->Skin()->object();
    // On the same object as the renderer, the visibility callbacks arrive here by themselves and
    // no watcher is needed.
    if (&seen == &object()) {
        return;
    }
    Ref<DisableIfHidden> watcher = seen.component<DisableIfHidden>();
    if (!watcher) {
        watcher = seen.addComponent<DisableIfHidden>();
        // Only a watcher added here gets the zero delay; one that was there already keeps its own.
        watcher->delay = 0.0f;
    }
    watcher->targets.emplace_back(this);
}

void NVRopeBezier::eachFrame() {
    const Vec2 start = ropeComponent->startConnection.connectionPos();
    const Vec2 end = ropeComponent->endConnection.connectionPos();
    // With a spring this never returns early, since the control points may still be moving after
    // the ends have come to rest.
    if (laid_ && springFrequency < 0.0f && engine::approximately(start, point1_.realPoint) &&
        engine::approximately(end, point2_.realPoint)) {
        return;
    }
    moveEnd(point1_, start);
    moveEnd(point2_, end);
    layPieces();
    laid_ = true;
}

void NVRopeBezier::settle() {
    const auto settleEnd = [this](offsetInfo& end, Vec2 position, Vec2 offset) {
        end.realPoint = position;
        // The offset is turned by the rope's transform here alone, so a later turn of the rope
        // shows only after the next settle.
        end.offset = ropeComponent->rope->transform().transformVector(engine::toVec3(offset));
        end.secondPoint = end.realPoint + end.offset;
    };
    settleEnd(point1_, ropeComponent->startConnection.connectionPos(), offset1);
    settleEnd(point2_, ropeComponent->endConnection.connectionPos(), offset2);
    // `realPoint` already equals the connection, so without this the next frame would see no
    // movement and leave the pieces where they were.
    laid_ = false;
}

void NVRopeBezier::moveEnd(offsetInfo& end, Vec2 position) const {
    end.realPoint = position;
    const Vec2 target = position + end.offset;
    end.secondPoint = springFrequency < 0.0f ? target
                                             : KXCamera::spring2D(end.vel, end.secondPoint, target,
                                                                  springDamp, springFrequency);
}

Vec2 NVRopeBezier::pointAt(float t) const {
    // The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At 0 and 1 only the
    // rope's ends count.
    const float s = 1.0f - t;
    return s * s * s * point1_.realPoint + 3.0f * s * s * t * point1_.secondPoint +
           3.0f * s * t * t * point2_.secondPoint + t * t * t * point2_.realPoint;
}

void NVRopeBezier::layPieces() const {
    const NVRope& rope = *ropeComponent->rope;
    Vec2 tip = point2_.realPoint;
    // Goes from the last piece to the first, because the base of each piece is the tip of the one
    // before it. With 4 pieces the bases lie at t = 0.75, 0.5, 0.25 and 0, so the first piece
    // starts exactly at the start.
    for (int i = rope.pieceCount() - 1; i >= 0; --i) {
        const NVRope::Piece& piece = rope.pieces[i];
        const Vec2 base = pointAt(static_cast<float>(i) / static_cast<float>(rope.pieceCount()));
        piece.tr->setPosition2D(base);
        piece.tr->setUp(engine::toVec3(tip - base));
        // Stretches the piece to close the gap: one 0.5 high that must span 0.75 gets a scale of
        // 1.5.
        piece.tr->setLocalScale({1.0f, glm::distance(tip, base) / piece.height, 1.0f});
        tip = base;
    }
}

void NVRopeBezier::describe(engine::TypeBuilder<NVRopeBezier>& type) {
    type.base<SlotfulComponent>()
        .field("ropeComponent", &NVRopeBezier::ropeComponent)
        .field("offset1", &NVRopeBezier::offset1)
        .field("offset2", &NVRopeBezier::offset2)
        .field("springFrequency", &NVRopeBezier::springFrequency)
        .field("springDamp", &NVRopeBezier::springDamp);
}
ENGINE_REGISTER(NVRopeBezier);

}  // namespace quillon
