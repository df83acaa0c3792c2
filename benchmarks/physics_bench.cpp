/*
 * Times physics steps for the same pile of crates twice: on a bare Box2D world, and through whole
 * frames of the engine's runtime, so that the difference shows what the engine adds. Both take
 * their positions from `crateAt` and their timing from `measure`, which first lets the pile
 * settle. Bodies are kept awake in both, since a sleeping pile would cost next to nothing to step.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core.hpp"
#include "engine/physics/all.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

using engine::Vec2;

constexpr int bodyCount = 500;
constexpr int settlingSteps = 200;
constexpr int measuredSteps = 500;

/// Fifty stacks of ten.
Vec2 crateAt(int index) {
    // Index 123 is column 23, row 2, and lands at x = -2.5, y = 2.56. In the bare world, where
    // crates are 1 wide, the lowest row starts 0.02 above the floor and each row 0.02 above the
    // last.
    const int column = index % 50;
    const int row = index / 50;
    return {1.5f * column - 37.0f, 0.52f + 1.02f * row};
}

engine::LaunchOptions headless() {
    engine::LaunchOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "quillon-bench";
    return options;
}

engine::Ref<engine::BoxCollider> addBox(Vec2 position) {
    const engine::Ref<engine::SceneObject> object = engine::createObject();
    object->transform().setPosition2D(position);
    return object->addComponent<engine::BoxCollider>();
}

void measure(benchmark::State& state, engine::FunctionRef<void()> step) {
    // These steps run before the loop over `state`, so the crates' first fall is not timed.
    for (int i = 0; i < settlingSteps; ++i) {
        step();
    }
    for ([[maybe_unused]] auto iteration : state) {
        step();
    }
}

void PhysicsStepBareSolver(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    world.SetAllowSleeping(false);
    b2BodyDef body;
    b2PolygonShape shape;
    shape.SetAsBox(50.0f, 1.0f, {0.0f, -1.0f}, 0.0f);
    // The floor is made while the definition still has its default static type; the crates follow
    // once it is dynamic. Box2D copies the shape into each fixture, so one shape can be reset and
    // reused.
    world.CreateBody(&body)->CreateFixture(&shape, 0.0f);
    shape.SetAsBox(0.5f, 0.5f);
    body.type = b2_dynamicBody;
    for (int i = 0; i < bodyCount; ++i) {
        body.position = {crateAt(i).x, crateAt(i).y};
        world.CreateBody(&body)->CreateFixture(&shape, 1.0f);
    }
    measure(state, [&] {
        world.Step(engine::time::stepLength, engine::physics::velocityIterations,
                   engine::physics::positionIterations);
    });
}
BENCHMARK(PhysicsStepBareSolver)->Iterations(measuredSteps)->Unit(benchmark::kMicrosecond);

/// The arguments are the numbers of awake bodies, and of idle triggers and static colliders.
void PhysicsStep(benchmark::State& state) {
    engine::Runtime runtime(headless());
    addBox({0.0f, -1.0f})->setSize({100.0f, 2.0f});
    std::vector<engine::Ref<engine::Body>> bodies;
    for (int i = 0; i < state.range(0); ++i) {
        bodies.push_back(addBox(crateAt(i))->addComponent<engine::Body>());
    }
    for (int i = 0; i < state.range(1); ++i) {
        // Even indices become triggers, odd ones stay solid. The row starts at x = 100, well past
        // the floor's end at 50.
        addBox({100.0f + 0.9f * i, 0.0f})->setTrigger(i % 2 == 0);
    }
    measure(state, [&] {
        for (engine::Body* body : bodies) {
            body->wake();
        }
        runtime.runFrame(engine::time::stepLength);
    });
}
BENCHMARK(PhysicsStep)
    ->Args({bodyCount, 0})
    ->Args({0, 0})
    ->Args({0, 2000})
    ->Iterations(measuredSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
