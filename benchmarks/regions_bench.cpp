#include <benchmark/benchmark.h>

#include <random>

#include "engine/runtime/runtime.hpp"
#include "physics/regions/collision_detection.hpp"

namespace quillon {
namespace {

using Norvak::CollisionDetection::CollisionDetection2D;

struct Counter : CollisionDetection2D::CollisionHandler {
    int told = 0;
    void handleCollision(const CollisionDetection2D::Collision& /*collision*/) override { ++told; }
};

struct Walker {
    CollisionDetection2D::ColliderBounds* box = nullptr;
    engine::Vec2 position;
    engine::Vec2 velocity;  ///< Units a frame.
};

/// The arguments are the numbers of regions, of trackers, and of frames they walk. Regions lie
/// over a level 1000 units long, in the order they were authored, which is no order along it;
/// trackers join them, walk at a character's pace, and the level ends with the detection.
void regionDetection(benchmark::State& state) {
    const engine::Runtime runtime(
        {.dataDir = std::filesystem::temp_directory_path() / "quillon-bench"});
    const auto regions = static_cast<int>(state.range(0));
    const auto trackers = static_cast<int>(state.range(1));
    const auto frames = static_cast<int>(state.range(2));
    std::mt19937 random(7);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<std::pair<engine::Vec2, engine::Vec2>> areas;
    for (int i = 0; i < regions; ++i) {
        areas.emplace_back(engine::Vec2(between(0, 1000), between(0, 40)),
                           engine::Vec2(between(2, 20), between(2, 20)));
    }
    std::vector<Walker> walkers(trackers);
    for (Walker& walker : walkers) {
        walker.position = {between(0, 1000), between(0, 40)};
        walker.velocity = {between(-0.1f, 0.1f), between(-0.05f, 0.05f)};
    }
    const engine::Vec2 trackerSize(1, 2);
    Counter counter;
    const auto told = [&] { return &counter; };
    for ([[maybe_unused]] auto iteration : state) {
        CollisionDetection2D detection(0.1f);
        for (const auto& [center, size] : areas) {
            detection.newCollider(center, size, told, 21);
        }
        for (Walker& walker : walkers) {
            walker.box = &detection.newCollider(walker.position, trackerSize, told, 22);
        }
        for (int frame = 0; frame < frames; ++frame) {
            for (Walker& walker : walkers) {
                walker.position += walker.velocity;
                detection.updatePos(*walker.box, walker.position, trackerSize);
            }
        }
        for (Walker& walker : walkers) {
            walker.position -= static_cast<float>(frames) * walker.velocity;
        }
    }
    state.counters["reports"] =
        benchmark::Counter(counter.told, benchmark::Counter::kAvgIterations);
}
BENCHMARK(regionDetection)
    ->Args({50, 4, 600})
    ->Args({2000, 0, 0})
    ->Args({2000, 200, 0})
    ->Args({2000, 200, 600})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon
