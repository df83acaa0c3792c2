/*
 * Wraps the solver's box tree and records which proxies it filed anew, in order, until the list is
 * cleared.
 */
#include "engine/physics/detail/shape_tree.hpp"

#include <algorithm>

#include "engine/physics/detail/fixtures.hpp"

namespace engine::physics::detail {

int ShapeTree::add(const Extent& extent, Shape& shape) {
    const int proxy = tree_.CreateProxy(toSolver(extent), &shape);
    moved_.push_back(proxy);
    return proxy;
}

void ShapeTree::remove(int proxy) {
    // Overwritten, not erased, so the others keep their order, and because the tree gives freed
    // numbers to later proxies.
    std::ranges::replace(moved_, proxy, none);
    tree_.DestroyProxy(proxy);
}

void ShapeTree::move(int proxy, const Extent& extent) {
    // False while the extent still fits its grown box.
    if (tree_.MoveProxy(proxy, toSolver(extent), b2Vec2_zero)) {
        moved_.push_back(proxy);
    }
}

void ShapeTree::forgetMoved() {
    for (const int proxy : moved_) {
        if (proxy != none) {
            tree_.ClearMoved(proxy);
        }
    }
    moved_.clear();
}

}  // namespace engine::physics::detail
