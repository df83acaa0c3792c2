#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "engine/physics/physics.hpp"
#include "physics/regions/collision_detection.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using engine::Vec2;
using Norvak::CollisionDetection::CollisionDetection2D;
using Told =
    std::tuple<int, int, bool>;  ///< Which box heard, of which box, and whether it entered.
using Box = std::tuple<Vec2, Vec2, int>;  ///< Centre, size and layer.

constexpr int regionLayer = 21;
constexpr int trackerLayer = 22;
constexpr int blindLayer = 23;  ///< Never meets the regions.
constexpr float unset = std::numeric_limits<float>::quiet_NaN();

/// The detector written out as plainly as it can be: every endpoint in a list per axis, a new one
/// placed by walking down from the top, a moved one walked past its neighbours one at a time.
class WalkedDetection {
public:
    std::vector<Told> told;

    void add(Vec2 center, Vec2 size, int layer) {
        const int box = static_cast<int>(spans_.size());
        spans_.emplace_back();
        layers_.push_back(layer);
        std::set<int> met;
        for (int axis : {0, 1}) {
            spans_[box][axis] = {center[axis] - size[axis] / 2, center[axis] + size[axis] / 2};
            std::vector<End>& list = lists_[axis];
            list.insert(list.end() - 1, 2, End{});
            std::size_t below = list.size() - 4;
            for (; pos(axis, list[below]) > spans_[box][axis][1]; --below) {
                list[below + 2] = list[below];
                if (axis == 1 && !met.erase(list[below].box)) {
                    met.insert(list[below].box);
                }
            }
            list[below + 2] = {box, true};
            for (; pos(axis, list[below]) > spans_[box][axis][0]; --below) {
                list[below + 1] = list[below];
                if (axis == 1) {
                    met.insert(list[below].box);
                }
            }
            list[below + 1] = {box, false};
        }
        for (int other : met) {
            if (overlap(0, other, box)) {
                told.emplace_back(box, other, true);
                told.emplace_back(other, box, true);
            }
        }
    }

    void move(int box, Vec2 center, Vec2 size) {
        for (int axis : {0, 1}) {
            const float min = center[axis] - size[axis] / 2;
            const float max = center[axis] + size[axis] / 2;
            std::vector<std::pair<int, bool>> passed;
            if (max > spans_[box][axis][1]) {
                walk(axis, box, true, max, true, passed);
                walk(axis, box, false, min, min > spans_[box][axis][0], passed);
            } else {
                walk(axis, box, false, min, min > spans_[box][axis][0], passed);
                walk(axis, box, true, max, false, passed);
            }
            for (const auto& [other, enter] : passed) {
                told.emplace_back(other, box, enter);
                told.emplace_back(box, other, enter);
            }
        }
    }

private:
    struct End {
        int box = -1;  ///< None for the two ends of a list.
        bool max = false;
    };

    float pos(int axis, End end) const {
        if (end.box < 0) {
            return end.max ? std::numeric_limits<float>::infinity()
                           : -std::numeric_limits<float>::infinity();
        }
        return spans_[end.box][axis][end.max ? 1 : 0];
    }

    bool overlap(int axis, int first, int second) const {
        return engine::physics::layersMeet(layers_[first], layers_[second]) &&
               spans_[first][axis][1] > spans_[second][axis][0] &&
               spans_[first][axis][0] < spans_[second][axis][1];
    }

    void walk(int axis, int box, bool max, float to, bool up,
              std::vector<std::pair<int, bool>>& passed) {
        std::vector<End>& list = lists_[axis];
        auto at = static_cast<std::size_t>(
            std::ranges::find_if(list, [&](End end) { return end.box == box && end.max == max; }) -
            list.begin());
        spans_[box][axis][max ? 1 : 0] = to;
        const bool enter = up == max;
        const int step = up ? 1 : -1;
        for (;;) {
            const End next = list[at + step];
            if (!(up ? pos(axis, next) < to : pos(axis, next) > to)) {
                break;
            }
            if (next.max != max && overlap(1 - axis, box, next.box)) {
                passed.emplace_back(next.box, enter);
            }
            list[at] = next;
            at += step;
        }
        list[at] = {box, max};
    }

    std::vector<std::array<std::array<float, 2>, 2>> spans_;  ///< Per box and axis: min, max.
    std::vector<int> layers_;
    std::array<std::vector<End>, 2> lists_{{{{-1, false}, {-1, true}}, {{-1, false}, {-1, true}}}};
};

/// The detector under test, with every box's reports written down as the walked one writes them.
class Recorded {
public:
    std::vector<Told> told;

    Recorded() : detection_(0.1f) {}

    void add(Vec2 center, Vec2 size, int layer) {
        const int id = static_cast<int>(boxes_.size());
        handlers_.push_back(std::make_unique<Handler>(*this, id));
        boxes_.push_back(&detection_.newCollider(
            center, size, [handler = handlers_.back().get()] { return handler; }, layer));
        ids_[boxes_.back()] = id;
    }

    void move(int box, Vec2 center, Vec2 size) { detection_.updatePos(*boxes_[box], center, size); }

private:
    struct Handler : CollisionDetection2D::CollisionHandler {
        Handler(Recorded& owner, int id) : owner(owner), id(id) {}
        void handleCollision(const CollisionDetection2D::Collision& collision) override {
            // The box being added is told of before its place is known.
            const auto other = owner.ids_.find(collision.bounds);
            owner.told.emplace_back(
                id,
                other == owner.ids_.end() ? static_cast<int>(owner.boxes_.size()) : other->second,
                collision.enter);
        }
        Recorded& owner;
        int id;
    };

    CollisionDetection2D detection_;
    std::vector<std::unique_ptr<Handler>> handlers_;
    std::vector<CollisionDetection2D::ColliderBounds*> boxes_;
    std::map<const CollisionDetection2D::ColliderBounds*, int> ids_;
};

class CollisionDetectionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::physics::setLayersMeet(regionLayer, blindLayer, false);
    }

    /// Adds the boxes, then moves the last one to each place in turn, and answers what was told
    /// at each step, creation first.
    static std::vector<std::vector<Told>> told(const std::vector<Box>& boxes,
                                               const std::vector<std::pair<Vec2, Vec2>>& moves) {
        Recorded recorded;
        std::vector<std::vector<Told>> steps(1);
        for (const auto& [center, size, layer] : boxes) {
            recorded.add(center, size, layer);
        }
        steps.back() = std::exchange(recorded.told, {});
        for (const auto& [center, size] : moves) {
            recorded.move(static_cast<int>(boxes.size()) - 1, center, size);
            steps.push_back(std::exchange(recorded.told, {}));
        }
        return steps;
    }
};

TEST_F(CollisionDetectionTest, ABoxPassingAnotherIsToldOfTheMeetingAndThePartingAsTheEdgesCross) {
    // The region spans 0 to 4 on x and y. Only touching is apart, boxes that do not meet on y are
    // never told, however far they travel on x, and passing right across in one move is both.
    const std::vector<Box> boxes = {{{2, 2}, {4, 4}, regionLayer}, {{-2, 2}, {2, 2}, trackerLayer}};
    EXPECT_THAT(told(boxes, {{{-1, 2}, {2, 2}},
                             {{-0.9f, 2}, {2, 2}},
                             {{9, 2}, {2, 2}},
                             {{9, 7}, {2, 2}},
                             {{-9, 7}, {2, 2}},
                             {{-9, 5}, {2, 2}},
                             {{-9, 3}, {2, 2}},
                             {{9, 3}, {2, 2}}}),
                testing::ElementsAre(testing::IsEmpty(), testing::IsEmpty(),
                                     testing::ElementsAre(Told(0, 1, true), Told(1, 0, true)),
                                     testing::ElementsAre(Told(0, 1, false), Told(1, 0, false)),
                                     testing::IsEmpty(), testing::IsEmpty(), testing::IsEmpty(),
                                     testing::IsEmpty(),
                                     testing::ElementsAre(Told(0, 1, true), Told(1, 0, true),
                                                          Told(0, 1, false), Told(1, 0, false))));
}

TEST_F(CollisionDetectionTest, ANewBoxHearsFirstOfWhatItStartsInAndNothingOfWhatItOnlyTouches) {
    // Of two boxes that touch on y, the one above meets a new one below it: the x test decides.
    // Touching on x is apart, and the blind box is inside the first region without being told.
    const std::vector<Box> boxes = {
        {{0, 0}, {4, 4}, regionLayer},   {{0, 3}, {2, 2}, regionLayer},
        {{0, -3}, {2, 2}, regionLayer},  {{3, 0}, {2, 2}, regionLayer},
        {{0, 0.5f}, {1, 1}, blindLayer}, {{0, 1.5f}, {2, 1}, trackerLayer},
    };
    EXPECT_THAT(told(boxes, {}), testing::ElementsAre(testing::ElementsAre(
                                     Told(2, 0, true), Told(0, 2, true), Told(5, 0, true),
                                     Told(0, 5, true), Told(5, 1, true), Told(1, 5, true))));
}

TEST_F(CollisionDetectionTest, ABoxMovedAcrossAnInvertedOneHearsNothingOfIt) {
    // The inverted box keeps its min (x 3) below its max (x -1) in the list, out of order. The
    // tracker that follows goes just above that max, the first endpoint below it counting down
    // from the top, and so passes none of the inverted box's endpoints on its way right. A halving
    // search, given the region on the left as well, would put it below the inverted min instead.
    const std::vector<Box> boxes = {
        {{1, 0}, {-4, 2}, regionLayer},
        {{-3, 0}, {2, 2}, regionLayer},
        {{-1, 0}, {2, 2}, trackerLayer},
    };
    EXPECT_THAT(told(boxes, {{{3, 0}, {2, 2}}}),
                testing::ElementsAre(testing::IsEmpty(), testing::IsEmpty()));
}

/// Random boxes on a coarse grid, so that edges often coincide, of either sign of size and now
/// and then unset, added and moved in random order.
TEST_F(CollisionDetectionTest, EveryReportIsTheOneThatThePlainWalkGives) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](std::initializer_list<float> values) {
            return values
                .begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
        };
        const auto place = [&] {
            return Vec2(pick({-3, -2, -1, -0.5f, 0, 0.5f, 1, 2, 3}), pick({-2, -1, 0, 1, 2}));
        };
        const auto size = [&] {
            return Vec2(pick({-3, -1, 0, 1, 2, 3, 6}), pick({-2, -1, 0, 1, 2, 4}));
        };
        WalkedDetection walked;
        Recorded recorded;
        int boxes = 0;
        for (int step = 0; step < 120; ++step) {
            Vec2 center = place();
            if (std::uniform_int_distribution(0, 40)(random) == 0) {
                center[std::uniform_int_distribution(0, 1)(random)] = unset;
            }
            if (boxes < 3 || std::uniform_int_distribution(0, 3)(random) == 0) {
                const int layer = pick({regionLayer, trackerLayer, blindLayer});
                const Vec2 extent = size();
                walked.add(center, extent, layer);
                recorded.add(center, extent, layer);
                ++boxes;
            } else {
                const int box = std::uniform_int_distribution(0, boxes - 1)(random);
                const Vec2 extent = size();
                walked.move(box, center, extent);
                recorded.move(box, center, extent);
            }
            ASSERT_EQ(recorded.told, walked.told) << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace quillon
