/*
 * Holds the setters of a rope's properties, each of which does no more rebuilding than its
 * property needs. Mode, preset and piece length reconstruct the rope, width and texture scale redo
 * the mesh, and collider sizes, colour and body values are applied to what is already there.
 */
#include "physics/ropes/rope.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace quillon {

namespace {

/// Stores `value` only if it is more than `tolerance` off, and answers whether it did.
bool change(float& stored, float value, float tolerance) {
    // A value within the tolerance is not stored, so small steps add up instead of getting lost.
    // With 0.01 and 1.0 stored, 1.005 is ignored, but a following 1.012 is measured from 1.0 and
    // taken.
    if (std::abs(value - stored) <= tolerance) {
        return false;
    }
    stored = value;
    return true;
}

constexpr float sizeTolerance = 0.01f;
constexpr float bodyTolerance = 0.0001f;

}  // namespace

void NVRope::setMode(Mode value) {
    if (std::exchange(hasPhysics_, value) != value) {
        reConstruct();
    }
}

void NVRope::setRopeResourceID(int id) {
    if (id == ropeResourceID_) {
        return;
    }
    adoptPreset(id);
    // An id without a preset is still remembered, but the rope keeps its present shape.
    if (findPreset()) {
        reConstruct();
    }
}

void NVRope::adoptPreset(int id) {
    // findPreset() takes no id, so the new one has to be stored before the call. The old one is
    // kept for the comparison below: between presets that share their properties, the current
    // values stay.
    const int oldId = std::exchange(ropeResourceID_, id);
    const NVRopeData::RopeInfo* info = findPreset();
    if (!info || info->useSameProperties(oldId)) {
        return;
    }
    width_ = info->defaultWidth;
    colliderWidth_ = info->defaultColliderWidth;
    textureScale_ = info->defaultTextureScale;
    pieceLength_ = info->defaultPieceLength;
    pieceMass_ = info->defaultPieceMass;
    pieceAngularDrag_ = info->defaultPieceAngularDrag;
    pieceDrag_ = info->defaultPieceDrag;
}

// Before there is a skin the width is just stored. setTextureScale() and setBodyValue() differ
// here: without a skin they leave the old value.
void NVRope::setWidth(float value) {
    width_ = value;
    if (skin_) {
        rebuildMesh();
    }
}

void NVRope::setColliderWidth(float value) {
    if (engine::approximately(std::exchange(colliderWidth_, value), value)) {
        return;
    }
    if (colliderType(hasPhysics_) == ColliderType::Polygon) {
        buildPolygons();
    } else if (colliderType(hasPhysics_) == ColliderType::Box) {
        for (const Piece& piece : pieces) {
            // Only the width changes; each box keeps the height it has.
            piece.box->setSize({value, piece.box->size().y});
        }
    }
}

void NVRope::setTextureScale(float value) {
    if (skin_ && change(textureScale_, value, sizeTolerance)) {
        rebuildMesh();
    }
}

void NVRope::setPieceLength(float value) {
    if (change(pieceLength_, value, sizeTolerance)) {
        reConstruct();
    }
}

void NVRope::setExtraColliderHeight(float value) {
    if (!engine::approximately(std::exchange(extraColliderHeight_, value), value) &&
        colliderType(hasPhysics_) == ColliderType::Box) {
        sizeBoxes();
    }
}

void NVRope::setColor(Color value) {
    // The colour is stored first in any case, and rebuildMesh() reads it when it next makes the
    // mesh.
    if (std::exchange(color_, value) != value && skin_ && preset().hasColors) {
        skin_->mesh->fillColors(value);
    }
}

// `stored` must be one of the three members that applyBodyValues() reads, or the new value would
// not reach the bodies.
void NVRope::setBodyValue(float& stored, float value) {
    if (skin_ && change(stored, value, bodyTolerance) && HasRigidbodies()) {
        for (const Piece& piece : pieces) {
            applyBodyValues(*piece.rb);
        }
    }
}

void NVRope::applyBodyValues(engine::Body& body) const {
    body.setMass(pieceMass_);
    body.setDrag(pieceDrag_);
    body.setAngularDrag(pieceAngularDrag_);
}

}  // namespace quillon
