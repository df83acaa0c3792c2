#include "physics/ropes/rope.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace quillon {

namespace {

/// Stores `value` only if it is more than `tolerance` off, and answers whether it did.
bool change(float& stored, float value, float tolerance) {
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
    if (std::exchange(hasPhysics, value) != value) {
        reConstruct();
    }
}

void NVRope::setRopeResourceID(int id) {
    if (id == ropeResourceID) {
        return;
    }
    adoptPreset(id);
    if (findPreset()) {
        reConstruct();
    }
}

void NVRope::adoptPreset(int id) {
    const int oldId = std::exchange(ropeResourceID, id);
    const NVRopeData::RopeInfo* info = findPreset();
    if (!info || info->useSameProperties(oldId)) {
        return;
    }
    width = info->defaultWidth;
    colliderWidth = info->defaultColliderWidth;
    textureScale = info->defaultTextureScale;
    pieceLength = info->defaultPieceLength;
    pieceMass = info->defaultPieceMass;
    pieceAngularDrag = info->defaultPieceAngularDrag;
    _pieceDrag = info->defaultPieceDrag;
}

void NVRope::setWidth(float value) {
    width = value;
    if (skin) {
        rebuildMesh();
    }
}

void NVRope::setColliderWidth(float value) {
    if (engine::approximately(std::exchange(colliderWidth, value), value)) {
        return;
    }
    if (colliderType(hasPhysics) == ColliderType::Polygon) {
        buildPolygons();
    } else if (colliderType(hasPhysics) == ColliderType::Box) {
        for (const Piece& piece : pieces) {
            piece.box->setSize({value, piece.box->size().y});
        }
    }
}

void NVRope::setTextureScale(float value) {
    if (skin && change(textureScale, value, sizeTolerance)) {
        rebuildMesh();
    }
}

void NVRope::setPieceLength(float value) {
    if (change(pieceLength, value, sizeTolerance)) {
        reConstruct();
    }
}

void NVRope::setExtraColliderHeight(float value) {
    if (!engine::approximately(std::exchange(_extraColliderHeight, value), value) &&
        colliderType(hasPhysics) == ColliderType::Box) {
        sizeBoxes();
    }
}

void NVRope::setColor(Color value) {
    if (std::exchange(color, value) != value && skin && preset().hasColors) {
        skin->mesh->fillColors(value);
    }
}

void NVRope::setBodyValue(float& stored, float value) {
    if (skin && change(stored, value, bodyTolerance) && HasRigidbodies()) {
        for (const Piece& piece : pieces) {
            applyBodyValues(*piece.rb);
        }
    }
}

void NVRope::applyBodyValues(engine::Body& body) const {
    body.setMass(pieceMass);
    body.setDrag(_pieceDrag);
    body.setAngularDrag(pieceAngularDrag);
}

}  // namespace quillon
