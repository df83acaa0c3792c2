/*
 * Finds ropes and pieces, completes a rope on creation, and keeps track of its climbers.
 * `whenCreated()` makes sure the rope is built, then redoes the mesh, names the pieces and sets up
 * their bodies. In the mode that sleeps unseen, a head piece beside the renderer passes its
 * visibility to `visibilityChanged()`, which takes the bodies in or out of the simulation.
 * `preset()` throws for an unknown id, while `findPreset()` lets the caller deal with it.
 */
#include "physics/ropes/rope.hpp"

#include <charconv>
#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

bool NVRope::hasRigidbodies(Mode mode) {
    return hasDynamicRigidbodies(mode) || isRigidbodisKinematic(mode);
}

bool NVRope::hasDynamicRigidbodies(Mode mode) {
    return mode == Mode::HasPhysics || mode == Mode::HasPhysicsNoSleep;
}

NVRope::ColliderType NVRope::colliderType(Mode mode) {
    if (mode == Mode::NoColliders) {
        return ColliderType::None;
    }
    // Box is the answer for every remaining mode, including triggers and kinematic bodies.
    return mode == Mode::OnlyPolygonCollider ? ColliderType::Polygon : ColliderType::Box;
}

Ref<NVRope> NVRope::tryGetRope(const engine::Transform& piece) {
    // Looks only at the direct parent, so an object deeper below a piece finds no rope.
    return piece.parent() ? piece.parent()->component<NVRope>() : nullptr;
}

int NVRope::indexOf(const engine::Transform& piece) const {
    const std::string& text = piece.name();
    const char* const textEnd = text.data() + text.size();
    int index = -1;
    // The whole name must be read as a number: "12" gives 12, but "12b" gives -1. An empty name or
    // a number too large for an int leaves `index` at -1.
    const bool isNumber = std::from_chars(text.data(), textEnd, index).ptr == textEnd;
    return piece.parent() == &transform() && isNumber ? index : -1;
}

int NVRope::getPieceIndexOfRb(const engine::Body* body) const {
    const auto found =
        std::ranges::find_if(pieces, [&](const Piece& piece) { return piece.rb == body; });
    return found == pieces.end() ? -1 : static_cast<int>(found - pieces.begin());
}

Vec3 NVRope::getStartRealPos() const {
    return pieces.at(0).tr->position();
}

Vec3 NVRope::getEndRealPos() const {
    // In an empty rope the subtraction wraps round to a huge index, so `at` throws here just as it
    // does for the start.
    const Piece& last = pieces.at(pieces.size() - 1);
    // A piece's origin is its near end. For a last piece at (0, 3) that points down and is 0.5
    // high, the rope ends at (0, 2.5).
    return last.tr->position() + last.tr->up() * last.height;
}

const NVRopeData::RopeInfo* NVRope::findPreset() const {
    const Ref<NVRopeData> catalogue = NVRopeData::Shared();
    return catalogue ? catalogue->ropeInfos.find(ropeResourceID_) : nullptr;
}

const NVRopeData::RopeInfo& NVRope::preset() const {
    if (const NVRopeData::RopeInfo* info = findPreset()) {
        return *info;
    }
    throw std::out_of_range(fmt::format("there is no rope preset {}", ropeResourceID_));
}

void NVRope::visibilityChanged(bool visible) {
    for (const Piece& piece : pieces) {
        if (piece.rb) {
            piece.rb->setSimulated(visible);
        }
    }
}

void NVRope::setIsClimbed(engine::Body* climber) {
    wake();
    // Asked before the count goes up, so only the first climber sets off `OnClimbed`, and
    // `isClimbed()` is still false inside that call.
    if (!isClimbed()) {
        OnClimbed(climber);
    }
    ++climberCount;
}

void NVRope::releasedBy(engine::Body* climber) {
    // The climber is still counted while `OnReleased` runs. Each release must match an earlier
    // `setIsClimbed`, or the count drifts.
    if (isClimbed()) {
        OnReleased(climber);
    }
    --climberCount;
    // Only the last climber to leave sends the rope back, and only if a curve was kept: going from
    // 2 to 1 leaves it false.
    returning_ = !isClimbed() && !curve_.empty();
}

void NVRope::whenCreated() {
    ensureBuilt();
    // Without a renderer there is nothing to dress, and the bodies are not set up either.
    if (!skin_) {
        return;
    }
    rebuildMesh();
    // `indexOf` reads a piece's index from its name. The first name is taken as a sign for all the
    // others.
    if (pieces.at(0).tr->name() != "0") {
        for (int i = 0; i < pieceCount(); ++i) {
            pieces[i].tr->object().setName(std::to_string(i));
        }
    }
    skin_->setSharedMaterial(preset().sharedMaterial);
    setUpBodies();
}

void NVRope::setUpBodies() {
    if (hasDynamicRigidbodies(hasPhysics_)) {
        for (const Piece& piece : pieces) {
            piece.rb->setInterpolated(true);
        }
    }
    const engine::Transform& head = *pieces.front().tr;
    if (disableWhenInvisible(hasPhysics_)) {
        // The renderer sits on the first piece, so the watcher goes there to get its visibility
        // callbacks.
        OrvexExtensionMethods::getOrAddComponent<NVRopeHeadPiece>(head)->rope = this;
        // Starts outside the simulation; the first visible callback brings the bodies in.
        visibilityChanged(false);
    } else {
        // In the other modes a watcher left on the piece would still take the bodies out whenever
        // the rope was hidden.
        engine::destroy(head.component<NVRopeHeadPiece>());
    }
}

void NVRope::Piece::describe(engine::TypeBuilder<Piece>& type) {
    type.field("box", &Piece::box)
        .field("rb", &Piece::rb)
        .field("tr", &Piece::tr)
        .field("height", &Piece::height);
}

void NVRope::describe(engine::TypeBuilder<NVRope>& type) {
    // Set through `adoptPreset` and not `setRopeResourceID`, so that reading the id fills in the
    // defaults without building the rope.
    type.property("ropeResourceID", &NVRope::RopeResourceID, &NVRope::adoptPreset)
        .field("tr", &NVRope::tr)
        .field("startingPoints", &NVRope::startingPoints)
        .field("width", &NVRope::width_)
        .field("colliderWidth", &NVRope::colliderWidth_)
        .field("textureScale", &NVRope::textureScale_)
        .field("pieceLength", &NVRope::pieceLength_)
        .field("pieceMass", &NVRope::pieceMass_)
        .field("pieceAngularDrag", &NVRope::pieceAngularDrag_)
        .field("pieceDrag", &NVRope::pieceDrag_)
        .field("extraColliderHeight", &NVRope::extraColliderHeight_)
        .field("mode", &NVRope::hasPhysics_)
        .field("color", &NVRope::color_)
        .field("pieces", &NVRope::pieces)
        .field("skin", &NVRope::skin_);
}
ENGINE_REGISTER(NVRope);

void NVRopeHeadPiece::whenStarted() {
    // A watcher with no rope to wake has no use, so it removes itself.
    if (!rope) {
        engine::destroy(this);
    }
}

void NVRopeHeadPiece::whenBecameVisible() {
    // The reference may be empty, as before `whenStarted()` has removed a watcher without a rope.
    if (rope) {
        rope->visibilityChanged(true);
    }
}

void NVRopeHeadPiece::whenBecameInvisible() {
    if (rope) {
        rope->visibilityChanged(false);
    }
}

void NVRopeHeadPiece::describe(engine::TypeBuilder<NVRopeHeadPiece>& type) {
    type.field("rope", &NVRopeHeadPiece::rope);
}
ENGINE_REGISTER(NVRopeHeadPiece);

}  // namespace quillon
