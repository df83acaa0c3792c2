#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/detail/outline.hpp"

namespace engine::physics::detail {

class Shape;

/// The world's broad phase: the solver's tree of boxes, over every shape, triggers too, and the
/// list of the shapes that moved since pairs were last looked for.
///
/// A box in the tree is a shape's extent when it was last filed, grown by `margin`; a shape is
/// filed again only when it leaves that box, or the box has grown far too large for it. So a box
/// holds its shape's extent, and lies within that extent grown by `widest`. The order in which the
/// tree answers a search follows its shape, so it must change exactly as the solver's would.
class ShapeTree {
public:
    static constexpr float margin = b2_aabbExtension;
    static constexpr float widest = 5.0f * b2_aabbExtension;
    static constexpr int none = b2_nullNode;

    int add(const Extent& extent, Shape& shape);
    void remove(int proxy);
    void move(int proxy, const Extent& extent);
    /// Lists it as moved, for its pairs to be looked at again.
    void touch(int proxy) { moved_.push_back(proxy); }

    Shape& shape(int proxy) const { return *static_cast<Shape*>(tree_.GetUserData(proxy)); }
    const b2AABB& box(int proxy) const { return tree_.GetFatAABB(proxy); }
    bool overlap(int first, int second) const {
        return b2TestOverlap(tree_.GetFatAABB(first), tree_.GetFatAABB(second));
    }
    /// Whether it was filed anew since pairs were last looked for.
    bool refiled(int proxy) const { return tree_.WasMoved(proxy); }

    /// Calls `visit(proxy)` for each box that meets `box`, in the tree's order.
    template <class Visit>
    void query(const b2AABB& box, Visit&& visit) const {
        struct Visitor {
            Visit& visit;
            bool QueryCallback(int proxy) {
                visit(proxy);
                return true;
            }
        } visitor{visit};
        tree_.Query(&visitor, box);
    }

    /// The moved proxies, in the order of their moves; a removed one reads `none`.
    const std::vector<int>& moved() const { return moved_; }
    void forgetMoved();

private:
    b2DynamicTree tree_;
    std::vector<int> moved_;
};

}  // namespace engine::physics::detail
