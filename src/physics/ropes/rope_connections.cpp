/*
 * Ties a rope's first or last piece by a hinge and, where the preset has that ending, draws a tip
 * there. Both public calls go through tie(), which finds the anchor on the other body and hangs
 * the tip under `space`, so that the tip moves with what the rope is tied to. The joints go into
 * `connections`, where anEndIsMoved() reads them. The pieces must be built first.
 */
#include "physics/ropes/rope.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace quillon {

namespace {

constexpr float tipInFront = 0.01f;

/// A square that shows the quarter of the texture whose lowest corner is `lo`, upside down.
Ref<engine::Mesh> tipMesh(float half, Vec2 lo) {
    const Vec2 hi = lo + 0.5f;
    const Ref<engine::Mesh> mesh = engine::createAsset<engine::Mesh>();
    mesh->setVertices(
        {{-half, -half, 0.0f}, {half, -half, 0.0f}, {half, half, 0.0f}, {-half, half, 0.0f}});
    mesh->uvs = {{lo.x, hi.y}, hi, {hi.x, lo.y}, lo};
    // Both triangles list their corners in the order that faces them along -z, like the normals
    // below.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->normals.assign(4, {0.0f, 0.0f, -1.0f});
    return mesh;
}

}  // namespace

void NVRope::addHingeToStart(engine::Transform* space, engine::Body* body, Vec2 otherAnchor,
                             bool autoConfigure) {
    connections.jointStart = tie(NVRopeData::Start, space, body, otherAnchor, autoConfigure);
}

Ref<engine::HingeJoint> NVRope::addHingeToEnd(engine::Transform* space, engine::Body* body,
                                              Vec2 otherAnchor, bool autoConfigure) {
    connections.jointEnd = tie(NVRopeData::End, space, body, otherAnchor, autoConfigure);
    return connections.jointEnd;
}

Ref<engine::HingeJoint> NVRope::tie(NVRopeData::RopeEndings which, engine::Transform* space,
                                    engine::Body* body, Vec2 otherAnchor, bool autoConfigure) {
    const bool atStart = which == NVRopeData::Start;
    const Piece& piece = pieces.at(atStart ? 0 : pieces.size() - 1);
    const Ref<engine::HingeJoint> hinge = piece.tr->addComponent<engine::HingeJoint>();
    // A piece's origin is its start, so the rope's far end lies one height up the last piece.
    hinge->setAnchor({0.0f, atStart ? 0.0f : piece.height});
    hinge->setConnectedBody(body);

    if (!body || (!space && !autoConfigure)) {
        // The automatic anchor then holds the end where it is.
        engine::log::info("bok");
    } else if (autoConfigure) {
        // Uses the point where the piece's end is now, so the new hinge does not pull the two
        // together.
        hinge->setConnectedAnchor(body->localPoint(piece.rb->worldPoint(hinge->anchor())));
    } else if (&space->object() == &body->object()) {
        // The anchor is already in the body's own coordinates here; otherwise it goes from `space`
        // through the world into them.
        hinge->setConnectedAnchor(otherAnchor);
    } else {
        hinge->setConnectedAnchor(
            body->localPoint(space->transformPoint(engine::toVec3(otherAnchor))));
    }

    if (!autoConfigure && space && preset().hasEnding(which)) {
        (atStart ? start_ : end_) = makeTip(which, piece, *space, otherAnchor);
    }
    return hinge;
}

Ref<engine::Transform> NVRope::makeTip(NVRopeData::RopeEndings which, const Piece& piece,
                                       engine::Transform& parent, Vec2 anchor) const {
    const bool atStart = which == NVRopeData::Start;
    engine::Transform& tip = engine::createObject("tip", &parent)->transform();
    // The parent's z is taken off to get a local one: a piece at 2 and a parent at 1.5 give 0.49,
    // which puts the tip at 1.99.
    tip.setLocalPosition(
        engine::toVec3(anchor, piece.tr->position().z - tipInFront - parent.position().z));
    // Points the tip outward, away from the rope, at either end.
    tip.setUp(atStart ? -piece.tr->up() : piece.tr->up());

    const Ref<engine::MeshRenderer> renderer = tip.addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(preset().sharedMaterial);
    renderer->mesh = tipMesh(textureScale_ / 4.0f, {0.5f, atStart ? 0.5f : 0.0f});
    if (preset().hasColors) {
        renderer->mesh->fillColors(color_);
    }
    return tip;
}

}  // namespace quillon
