#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/vector.hpp"

namespace quillon::Norvak {

/// Values at points, kept sorted by x so that a radius query looks at one slab only.
template <class T>
class PointMap {
public:
    /// Until `EndEditing`, points are added without keeping the order, and queries are not valid.
    void BeginEditing() { editMode_ = true; }

    void EndEditing() {
        editMode_ = false;
        std::ranges::stable_sort(pairs_, {}, xOf);
    }

    void Add(engine::Vec3 point, T value) {
        const auto place =
            editMode_ ? pairs_.end() : std::ranges::upper_bound(pairs_, point.x, {}, xOf);
        pairs_.insert(place, {std::move(value), point});
    }

    /// The index of the first entry that is not to the left of the point.
    int findIndex(engine::Vec3 point) const {
        return static_cast<int>(std::ranges::lower_bound(pairs_, point.x, {}, xOf) -
                                pairs_.begin());
    }

    /// Replaces `result` by the values strictly inside the sphere, from left to right.
    void FetchValuesInSphere(engine::Vec3 centre, float radius, std::vector<T>& result) const {
        const engine::Vec3 reach{radius, 0, 0};
        const int last = findIndex(centre + reach);
        result.clear();
        for (int i = findIndex(centre - reach); i < last; ++i) {
            const engine::Vec3 offset = pairs_[i].pos - centre;
            if (glm::dot(offset, offset) < radius * radius) {
                result.push_back(pairs_[i].value);
            }
        }
    }

private:
    struct Pair {
        T value;
        engine::Vec3 pos;
    };

    static float xOf(const Pair& pair) { return pair.pos.x; }

    std::vector<Pair> pairs_;
    bool editMode_ = false;
};

}  // namespace quillon::Norvak
