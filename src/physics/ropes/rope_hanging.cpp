#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"
#include "foundation/scene/extensions.hpp"
#include "physics/ropes/rope.hpp"

namespace quillon {

namespace {

constexpr float straightDownTolerance = 1e-4f;
/// How quickly a slung rope that is let go goes back to its curve: the share of the way left that
/// it goes in a second.
constexpr float returnRate = 3.0f;
/// A rope at rest takes its weight once what it is tied to moves by more than this in a step.
constexpr float tiedEndStill = 1e-4f;

/// A chain at rest under gravity. Its tension pulls along x alike in every link, and each link
/// carries the weight of those beyond it, so with a = weight / pull the slope of link k is
/// a * (k + 1 - its centre of mass as a share of its length) - b. The pair (a, b) that brings the
/// chain's far end to the goal is found by halving, b inside a, as both answers are monotonic.
class HangingChain {
public:
    HangingChain(std::vector<double> lengths, std::vector<double> weightAt)
        : lengths_(std::move(lengths)), weightAt_(std::move(weightAt)) {}

    /// The slope of each link that ends the chain `reach` from its start, x at least 0; none
    /// when nothing hangs so. The chain must be longer than the reach.
    std::optional<std::vector<double>> slopesFor(Vec2 reach) const {
        if (reach.x <= tiny * total()) {
            return std::nullopt;  // The chain would hang doubled up, which no slope gives.
        }
        double lowA = std::log(minA);
        double highA = std::log(maxA);
        for (int i = 0; i < halvings; ++i) {
            const double a = std::exp((lowA + highA) / 2.0);
            (span(a, liftFor(a, reach.y)).x > reach.x ? lowA : highA) = (lowA + highA) / 2.0;
        }
        const double a = std::exp((lowA + highA) / 2.0);
        const double b = liftFor(a, reach.y);
        const Vec2 reached = span(a, b);
        if (glm::distance(reached, reach) > tolerance) {
            return std::nullopt;
        }
        std::vector<double> slopes;
        for (const double share : weightAt_) {
            slopes.push_back(a * share - b);
        }
        return slopes;
    }

    double total() const { return std::accumulate(lengths_.begin(), lengths_.end(), 0.0); }

private:
    static constexpr double minA = 1e-9;
    static constexpr double maxA = 1e9;
    static constexpr double steepest = 1e9;
    static constexpr int halvings = 100;
    static constexpr double tiny = 1e-4;
    static constexpr double tolerance = 1e-3;

    Vec2 span(double a, double b) const {
        double x = 0.0;
        double y = 0.0;
        for (std::size_t k = 0; k < lengths_.size(); ++k) {
            const double slope = a * weightAt_[k] - b;
            const double across = lengths_[k] / std::sqrt(1.0 + slope * slope);
            x += across;
            y += across * slope;
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    /// The b that ends the chain at height `y`; the chain rises less as b grows.
    double liftFor(double a, float y) const {
        double low = a * weightAt_.front() - steepest;
        double high = a * weightAt_.back() + steepest;
        for (int i = 0; i < halvings; ++i) {
            const double b = (low + high) / 2.0;
            (span(a, b).y > y ? low : high) = b;
        }
        return (low + high) / 2.0;
    }

    std::vector<double> lengths_;
    std::vector<double> weightAt_;
};

}  // namespace

bool NVRope::hangBetween(Vec2 start, Vec2 end) {
    if (!hasDynamicRigidbodies(hasPhysics_) || pieces.empty() ||
        engine::physics::gravity().y >= 0.0f) {
        return false;
    }
    // Each link runs from a piece's origin to the joint that holds the next, or to the far end.
    std::vector<double> lengths;
    std::vector<double> weightAt;
    for (int k = 0; k < pieceCount(); ++k) {
        const Piece& piece = pieces[k];
        const double length =
            k + 1 == pieceCount() || !piece.box ? piece.height : piece.box->size().y;
        const double centre = piece.box ? piece.box->offset().y : piece.height / 2.0f;
        lengths.push_back(length);
        weightAt.push_back(k + 1.0 - centre / length);
    }
    const HangingChain chain(lengths, std::move(weightAt));
    const Vec2 reach = end - start;

    std::vector<Vec2> directions;
    if (glm::length(reach) >= chain.total()) {
        // Too short to sag: it runs straight at the goal, and the end's joint takes up the rest.
        directions.assign(pieces.size(), glm::normalize(reach));
    } else if (const auto slopes = chain.slopesFor({std::abs(reach.x), reach.y})) {
        const double side = reach.x < 0.0f ? -1.0 : 1.0;
        for (const double slope : *slopes) {
            const double across = 1.0 / std::sqrt(1.0 + slope * slope);
            directions.emplace_back(side * across, slope * across);
        }
    } else {
        return false;
    }

    Vec2 joint = start;
    curve_.clear();
    for (int k = 0; k < pieceCount(); ++k) {
        const Vec2 next = joint + directions[k] * static_cast<float>(lengths[k]);
        const Vec2 from{tr->inverseTransformPoint(engine::toVec3(joint))};
        const Vec2 to{tr->inverseTransformPoint(engine::toVec3(next))};
        const Piece& piece = pieces[k];
        piece.tr->setLocalPosition2D(from);
        OrvexExtensionMethods::setZAngle(*piece.tr, std::atan2(from.x - to.x, to.y - from.y));
        const Vec3 up = piece.tr->up();
        curve_.emplace_back(joint, glm::degrees(std::atan2(-up.x, up.y)));
        joint = next;
    }
    return true;
}

bool NVRope::hangsStraightDown() const {
    return hasPieces() && std::ranges::all_of(pieces, [](const Piece& piece) {
               return piece.tr->up().y < -1.0f + straightDownTolerance;
           });
}

void NVRope::rest() {
    if (!hasDynamicRigidbodies(hasPhysics_)) {
        return;
    }
    resting_ = true;
    for (const Piece& piece : pieces) {
        piece.rb->setGravityScale(0.0f);
    }
}

void NVRope::wake() {
    tiedAt_ = {};
    if (std::exchange(returning_, false)) {
        resting_ = true;  // Held weightless in its curve, as much as at rest.
    }
    if (!std::exchange(resting_, false)) {
        return;
    }
    for (const Piece& piece : pieces) {
        piece.rb->setGravityScale(1.0f);
    }
}

bool NVRope::anEndIsMoved() {
    bool moved = false;
    for (int end = 0; end < 2; ++end) {
        const Ref<engine::HingeJoint>& joint =
            end == 0 ? connections.jointStart : connections.jointEnd;
        const engine::Body* body = joint ? joint->connectedBody().get() : nullptr;
        if (!body) {
            continue;
        }
        const Vec2 at = body->worldPoint(joint->connectedAnchor());
        moved = moved || (tiedAt_[end] && glm::distance(at, *tiedAt_[end]) > tiedEndStill);
        tiedAt_[end] = at;
    }
    return moved;
}

void NVRope::eachPhysicsStep() {
    if ((resting_ || !curve_.empty()) && anEndIsMoved()) {
        curve_.clear();  // It no longer fits between its ends,
        wake();          // and the rope must swing from what moves it.
    }
    if (!returning_ || !pieces.front().rb->simulated()) {
        return;
    }
    // Each piece heads for its place in the curve, weightless, slowing as it nears it, and is
    // held there. Let alone, its joints would go on pushing with what held up its weight.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        engine::Body& body = *pieces[k].rb;
        if (body.isKinematic()) {
            continue;
        }
        const auto& [place, rotation] = curve_[k];
        body.setGravityScale(0.0f);
        body.setVelocity((place - body.position()) * returnRate);
        body.setAngularVelocity(Mathf2::normalizeDegree(rotation - body.rotation()) * returnRate);
    }
}

}  // namespace quillon
