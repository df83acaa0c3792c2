/*
 * Turns a rope's starting points into a chain of piece objects, gives them bodies, colliders and
 * hinges as the physics mode asks, and lays one skinned mesh over them. reConstruct() first drops
 * what an earlier build left, then goes from points to pieces to colliders to hinges, with later
 * stages reading what earlier ones stored in `pieces`. Piece i starts at point i, and its local up
 * axis runs toward point i + 1; collider and hinge positions rest on that.
 */
#include "physics/ropes/rope.hpp"

#include "engine/physics/all.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

namespace {

/// A gap is filled as if it were this much longer, so a rope may run past its last point.
constexpr float fillOvershoot = 0.5f;

Vec2 leftOf(Vec2 v) {
    return {-v.y, v.x};
}

Vec2 localUp(const NVRope::Piece& piece) {
    return piece.tr->localRotation() * Vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void NVRope::ensureBuilt() {
    if (!skin_ && findPreset()) {
        reConstruct();
    }
}

void NVRope::reConstruct() {
    if (!tr) {
        tr = transform();
    }
    // They last until the end of the frame, and must not touch anything meanwhile.
    for (engine::Transform* child : std::vector(tr->children().begin(), tr->children().end())) {
        child->object().setActive(false);
    }
    OrvexExtensionMethods::RemoveAllChildren(*tr);
    pieces.clear();
    // Stays null on the early return below, so ensureBuilt() tries again on its next call.
    skin_ = nullptr;
    resting_ = false;
    // eachPhysicsStep() indexes curve_ by piece while returning_ is set, so neither may outlive
    // the old pieces.
    curve_.clear();
    returning_ = false;

    const NVRopeData::RopeInfo* info = findPreset();
    const std::vector<Vec2> points = piecePoints();
    if (!info || points.size() < 2) {
        return;
    }
    for (int i = 0; i + 1 < std::ssize(points); ++i) {
        pieces.push_back(makePiece(i, points[i], points[i + 1]));
    }

    const Ref<engine::Transform> head = pieces.front().tr;
    skin_ = head->addComponent<engine::SkinnedMeshRenderer>();
    skin_->setSharedMaterial(info->sharedMaterial);
    skin_->rootBone = head;
    std::ranges::transform(pieces, std::back_inserter(skin_->bones), &Piece::tr);
    head->addComponent<NVRopeHeadPiece>();

    // Must come before joinPieces(), which reads the box heights set here.
    buildColliders(*info);
    if (HasRigidbodies()) {
        joinPieces();
    }
    rebuildMesh();
}

std::vector<Vec2> NVRope::piecePoints() const {
    if (colliderType(hasPhysics_) != ColliderType::Box || startingPoints.empty()) {
        return startingPoints;
    }
    std::vector<Vec2> points{startingPoints.front()};
    for (const Vec2& goal : std::span(startingPoints).subspan(1)) {
        const Vec2 from = points.back();
        const float gap = glm::distance(from, goal);
        // A gap of 2 with pieces of 0.5 gives 2.5 / 0.5 = 5 points, the last 0.5 past the goal,
        // and the next gap is measured from there. A zero gap adds no point, so the loop never
        // divides by it.
        const int count =
            gap > 0.0f ? engine::truncateToInt((gap + fillOvershoot) / pieceLength_) : 0;
        for (int k = 1; k <= count; ++k) {
            points.push_back(from + (goal - from) / gap * (pieceLength_ * static_cast<float>(k)));
        }
    }
    return points;
}

NVRope::Piece NVRope::makePiece(int index, Vec2 from, Vec2 to) const {
    const Ref<engine::SceneObject> made = engine::createObject(std::to_string(index), tr);
    made->setLayer(layer());
    Piece piece{nullptr, nullptr, made->transform(), glm::distance(from, to)};
    piece.tr->setLocalPosition2D(from);
    // Turns local up onto the way to the next point: a piece toward +x gets atan2(-1, 0), a
    // quarter turn clockwise.
    OrvexExtensionMethods::setZAngle(*piece.tr, std::atan2(from.x - to.x, to.y - from.y));
    if (HasRigidbodies()) {
        piece.rb = made->addComponent<engine::Body>();
        piece.rb->setKinematic(isRigidbodisKinematic(hasPhysics_));
        applyBodyValues(*piece.rb);
    }
    return piece;
}

void NVRope::buildColliders(const NVRopeData::RopeInfo& info) {
    if (colliderType(hasPhysics_) == ColliderType::Polygon) {
        buildPolygons();
    } else if (colliderType(hasPhysics_) == ColliderType::Box) {
        for (Piece& piece : pieces) {
            piece.box = piece.tr->addComponent<engine::BoxCollider>();
            piece.box->setMaterial(info.physicsMaterial);
            piece.box->setTrigger(hasTriggerCollider(hasPhysics_));
        }
        sizeBoxes();
    }
}

void NVRope::sizeBoxes() {
    for (const Piece& piece : pieces) {
        // With pieces of 0.5 and 0.1 extra, the box spans -0.05 to 0.55 along the piece.
        piece.box->setSize({colliderWidth_, extraColliderHeight_ + pieceLength_});
        piece.box->setOffset({0.0f, pieceLength_ / 2.0f});
    }
}

void NVRope::buildPolygons() {
    for (int i = 0; i < pieceCount(); ++i) {
        const Piece& piece = pieces[i];
        const Vec2 up = localUp(piece);
        // Neighbours share their edge, which leans halfway between the two.
        const auto halfEdgeToward = [&](int neighbour) {
            const Vec2 otherUp = localUp(pieces[engine::clamp(neighbour, 0, pieceCount() - 1)]);
            // Two aligned unit vectors add up to length 2, so a quarter of the width becomes half
            // of it on either side. At the rope's ends the clamp picks the piece itself, which
            // leaves that edge square.
            return leftOf(up + otherUp) * (colliderWidth_ / 4.0f);
        };
        const Vec2 tip = i + 1 < pieceCount()
                             ? Vec2(pieces[i + 1].tr->localPosition() - piece.tr->localPosition())
                             : up * piece.height;
        std::vector<Vec2> corners{halfEdgeToward(i - 1), -halfEdgeToward(i - 1),
                                  tip - halfEdgeToward(i + 1), tip + halfEdgeToward(i + 1)};
        for (Vec2& corner : corners) {
            // Moves the corner into the piece's own frame: x is the distance to the right of `up`,
            // y the distance along it.
            corner = {engine::cross(corner, up), glm::dot(corner, up)};
        }
        const auto polygon =
            OrvexExtensionMethods::getOrAddComponent<engine::PolygonCollider>(*piece.tr);
        polygon->setMaterial(preset().physicsMaterial);
        polygon->setPoints(std::move(corners));
    }
}

void NVRope::joinPieces() {
    for (int i = 1; i < pieceCount(); ++i) {
        const auto hinge = pieces[i].tr->addComponent<engine::HingeJoint>();
        hinge->setConnectedBody(pieces[i - 1].rb);
        // Takes the full box height, so extra collider height lengthens the link too.
        // hangBetween() measures its links the same way.
        hinge->setConnectedAnchor({0.0f, pieces[i - 1].box->size().y});
    }
}

}  // namespace quillon
