/*
 * Measures how many heap allocations repeated work still makes once its buffers have grown. Each
 * benchmark builds its own fixture, then hands one round of work to a shared helper, which warms
 * it up, runs it under the benchmark loop and reports the difference in a global allocation
 * counter. Building the fixture and warming up therefore stay out of the figure. The figure is a
 * total over the timed rounds, except for text wrapping, which divides it by their number.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/all.hpp"
#include "engine/render/font.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/collections/component_pools.hpp"
#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/collections/point_map.hpp"
#include "foundation/collections/ring_queue.hpp"
#include "foundation/scene/extensions.hpp"
#include "hud/text/string_operations.hpp"
#include "logic/graph/slotful.hpp"
#include "meters.hpp"
#include "physics/regions/collision_detection.hpp"

namespace quillon {
namespace {

constexpr int itemCount = 100;

engine::LaunchOptions bareOptions() {
    return {.dataDir = std::filesystem::temp_directory_path() / "quillon-bench"};
}

/// Counts over all the rounds, after a few in which buffers find their size.
void countAllocations(benchmark::State& state, engine::FunctionRef<void()> work) {
    for (int round = 0; round < itemCount; ++round) {
        work();
    }
    // Read only after the warm-up, so that growth of buffers to their working size is not charged
    // to the timed rounds.
    const std::size_t before = meters::allocations();
    for ([[maybe_unused]] const auto round : state) {
        work();
    }
    // A total rather than an average: one stray allocation in a million rounds still shows as 1.
    state.counters["allocations"] = static_cast<double>(meters::allocations() - before);
}

void steadyCollections(benchmark::State& state) {
    Norvak::ConstantIndexedList<int> list;
    Norvak::PointMap<int> points;
    Queue2<int> queue;
    for (int i = 0; i < itemCount; ++i) {
        list.addElement(i);
        points.Add({i, 0, 0}, i);
        queue.Enqueue(i);
    }
    // Lives outside the work so that its capacity carries over from round to round.
    std::vector<int> near;
    countAllocations(state, [&] {
        int sum = list.indexOf(itemCount - 1);
        points.FetchValuesInSphere({50, 0, 0}, 10.0f, near);
        // Putting back what was taken keeps the queue at 100 items, so it has no cause to grow.
        queue.Enqueue(queue.Dequeue());
        queue.blockEnumerator([&](int item) { sum += item; });
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(steadyCollections);

void steadyTimedCallbacks(benchmark::State& state) {
    NVActionManager actions;
    for (int i = 0; i < itemCount; ++i) {
        // Steps of 0.02 never add up to infinity, however many rounds run.
        actions.doTimedAction(engine::infinity, [](float) {});
    }
    countAllocations(state, [&] { actions.Update(0.02f); });
}
BENCHMARK(steadyTimedCallbacks);

void steadyPool(benchmark::State& state) {
    // Declared before the objects and the pool, and so destroyed after them.
    const engine::Runtime runtime(bareOptions());
    const Ref<engine::Transform> original = engine::createObject()->transform();
    Collections::NVTemplateCash pool;
    // Each round returns the object it took, so the number in use does not climb with the rounds.
    countAllocations(state,
                     [&] { pool.deleteObject(*original, *pool.generateObject(original), 1); });
}
BENCHMARK(steadyPool);

// The empty handler leaves only the cost of delivering the contact.
struct StayListener : engine::Component {
    void whenCollisionStayed(const engine::Collision&) override {}
};
ENGINE_REGISTER(StayListener);

/// What a walker does at each step: it rests on the ground, reads its contacts and probes below.
void steadyContacts(benchmark::State& state) {
    engine::Runtime runtime(bareOptions());
    engine::createObject()->addComponent<engine::BoxCollider>();
    const Ref<engine::SceneObject> walker = engine::createObject();
    walker->transform().setPosition2D({0.0f, 1.05f});
    walker->addComponent<engine::BoxCollider>();
    walker->addComponent<StayListener>();
    const Ref<engine::Body> body = walker->addComponent<engine::Body>();
    countAllocations(state, [&] {
        // A body at rest could otherwise fall asleep, and later rounds would measure an idle
        // world.
        body->wake();
        runtime.runFrame(engine::time::stepLength);
        benchmark::DoNotOptimize(OrvexExtensionMethods::getContactsEasyNonAlloc(*body));
        benchmark::DoNotOptimize(engine::physics::raycast(body->position(), {0, -1}, 2.0f));
    });
}
BENCHMARK(steadyContacts);

// Port 0 passes the signal on through trigger 0; other ports just answer with the payload, which
// ends the recursion there.
struct Relay : SlotfulComponent {
    Value handleInput(int port, const Value& payload) override {
        return port == 0 ? fireTrigger(0, payload) : payload;
    }
};
ENGINE_REGISTER(Relay);

/// A signal through a chain of nodes, each wired to the next and to itself on other ports.
void steadyPortFiring(benchmark::State& state) {
    const engine::Runtime runtime(bareOptions());
    std::vector<Ref<Relay>> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(engine::createObject()->addComponent<Relay>());
    }
    // The last node gets no wires, which ends the chain: firing the first reaches port 0 of the
    // nine others in turn. The wire from a node to itself has 1 for both ports, and as only
    // trigger 0 is fired, the signal cannot loop.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        nodes[i]->wires = {{nodes[i + 1], 0, 0}, {nodes[i], 1, 1}, {nodes[i + 1], 1, 0}};
    }
    countAllocations(state,
                     [&] { benchmark::DoNotOptimize(nodes.front()->fireTrigger(0, Vec3(1.0f))); });
}
BENCHMARK(steadyPortFiring);

/// Only the wrapped text itself is new.
void steadyTextWrapping(benchmark::State& state) {
    const engine::Runtime runtime(bareOptions());
    engine::Font& font = *engine::Font::standard();
    const std::string text =
        "A long line of words, and one overlongwordthatcannotfitonanylineatall, to be wrapped.";
    countAllocations(state, [&] {
        benchmark::DoNotOptimize(StringOperations::fitString(text, font, 300.0f));
        benchmark::DoNotOptimize(StringOperations::getLocalWidth(text, &font, 0.0f));
    });
    // Every round makes new text, so the total grows with the rounds; dividing makes runs of
    // different length comparable.
    state.counters["allocations"] /= static_cast<double>(state.iterations());
}
BENCHMARK(steadyTextWrapping);

/// A box that sweeps to and fro across a row of others, told of every meeting and parting.
void steadySweepAndPrune(benchmark::State& state) {
    using Norvak::CollisionDetection::CollisionDetection2D;
    // Declared before the detection, whose collider refers to it through a lambda, so that it
    // outlives it.
    struct Counter : CollisionDetection2D::CollisionHandler {
        int told = 0;
        void handleCollision(const CollisionDetection2D::Collision&) override { ++told; }
    } counter;
    CollisionDetection2D detection(0.5f);
    for (int i = 0; i < 20; ++i) {
        detection.newCollider(
            {static_cast<float>(i), 0.0f}, {0.8f, 0.8f}, [] { return nullptr; }, 0);
    }
    CollisionDetection2D::ColliderBounds& mover = detection.newCollider(
        {-2.0f, 0.0f}, {1.0f, 1.0f}, [&] { return &counter; }, 0);
    int step = 0;
    countAllocations(state, [&] {
        // Phases 0 to 24 move x from -2 to 10 in steps of 0.5, and phases 25 to 47 bring it back
        // to -1.5, next to the start. The 100 warm-up rounds thus cover two full sweeps.
        const int phase = step++ % 48;
        const float x = -2.0f + 0.5f * static_cast<float>(phase < 24 ? phase : 48 - phase);
        detection.updatePos(mover, {x, 0.0f}, {1.0f, 1.0f});
    });
    // Includes the reports of the warm-up, as the count is not reset.
    state.counters["reports"] = counter.told;
}
BENCHMARK(steadySweepAndPrune);

}  // namespace
}  // namespace quillon
