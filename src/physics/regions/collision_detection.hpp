#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector.hpp"

namespace quillon::Norvak::CollisionDetection {

/// Tells axis-aligned boxes when they begin and end to overlap, by sweep and prune.
///
/// Boxes whose physics layers do not meet are never reported, and boxes that only touch are apart.
/// A handler must not add or move boxes while it is being told.
class CollisionDetection2D {
public:
    class ColliderBounds;

    struct Collision {
        const ColliderBounds* bounds = nullptr;  ///< The other box.
        bool enter = false;

        bool operator==(const Collision&) const = default;
    };

    class CollisionHandler {
    public:
        virtual ~CollisionHandler() = default;
        virtual void handleCollision(const Collision& collision) = 0;
    };

    /// Finds a box's handler, or none once it is gone: boxes outlive the characters they track.
    using HandlerLink = std::function<CollisionHandler*()>;

    enum class EndpointType { min, max };

    struct Endpoint {
        ColliderBounds* bounds = nullptr;  ///< None for the sentinels that end each list.
        EndpointType type = EndpointType::min;
        float pos = 0.0f;
        std::size_t order = 0;  ///< Its place in its list.
    };

    struct endpointPair {
        Endpoint max;
        Endpoint min;
    };

    /// One box. It lives as long as its detection.
    class ColliderBounds {
    public:
        int Layer() const { return layer_; }
        CollisionHandler* handler() const { return handler_ ? handler_() : nullptr; }

    private:
        friend class CollisionDetection2D;

        HandlerLink handler_;
        std::array<endpointPair, 2> spans_;  ///< Along x, then y.
        int layer_ = 0;
    };

    float minDimension;  ///< The smallest box that the owner intends.

    explicit CollisionDetection2D(float minDimension);
    CollisionDetection2D(const CollisionDetection2D&) = delete;
    CollisionDetection2D& operator=(const CollisionDetection2D&) = delete;

    /// Adds a box, and reports what it overlaps already.
    ColliderBounds& newCollider(engine::Vec2 center, engine::Vec2 size, HandlerLink handler,
                                int layer);
    /// Moves along x, then along y, and reports each change.
    void updatePos(ColliderBounds& box, engine::Vec2 center, engine::Vec2 size);

private:
    using sortedEndpoints = std::vector<Endpoint*>;

    static bool overlapAlong(int axis, const ColliderBounds& first, const ColliderBounds& second);
    static void tell(const ColliderBounds& box, const Collision& collision);

    void insert(int axis, endpointPair& span);
    void updateSpan(int axis, ColliderBounds& box, float min, float max);
    void shift(int axis, Endpoint& endpoint, float pos);

    endpointPair sentinels_;
    std::array<sortedEndpoints, 2> sortedEndpoints_;
    /// Moves keep a list in order; adding an inverted span, or an unset position, does not. From
    /// then on new endpoints find their place by walking down the list, as a halving search needs
    /// the order.
    std::array<bool, 2> unordered_{};
    std::deque<ColliderBounds> boxes_;
    std::vector<Collision> collisions_;
};

}  // namespace quillon::Norvak::CollisionDetection
