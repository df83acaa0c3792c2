/*
 * Times copying a large object tree and running frames over one, with trees that `necklace` writes
 * as YAML and parses. The two component types differ in one thing, an empty `eachFrame`, so
 * comparing their frames shows what calling it costs.
 */
#include <benchmark/benchmark.h>

#include "engine/core.hpp"
#include "engine/data/asset_sources.hpp"
#include "engine/runtime/runtime.hpp"
#include "meters.hpp"

namespace engine {
namespace {

struct Bead : Component {
    float weight = 1.0f;
    Ref<Transform> string;

    static void describe(TypeBuilder<Bead>& type) {
        type.field("weight", &Bead::weight).field("string", &Bead::string);
    }
};
ENGINE_REGISTER(Bead);

struct BusyBead : Bead {
    void eachFrame() override {}
};
ENGINE_REGISTER(BusyBead);

LaunchOptions bareOptions() {
    return {.dataDir = std::filesystem::temp_directory_path() / "quillon-bench"};
}

Ref<SceneObject> necklace(std::string_view bead, std::int64_t count) {
    std::string yaml = "children:\n";
    for (int i = 0; i < count; ++i) {
        // Doubled braces are literal ones in fmt. The first bead's line reads `- {position: [0,
        // 0], components: [Bead: {string: root}]}`.
        yaml +=
            fmt::format("  - {{position: [{}, 0], components: [{}: {{string: root}}]}}\n", i, bead);
    }
    return parseTemplate(yaml);
}

void instantiateObjects(benchmark::State& state) {
    Runtime runtime(bareOptions());
    const Ref<SceneObject> original = necklace("Bead", state.range());
    for (auto _ : state) {
        const Ref<SceneObject> copy = instantiate(original);
        // Destroying the copy and running a frame of no length stay out of the time, and are done
        // each round so that copies do not pile up.
        state.PauseTiming();
        destroy(copy);
        runtime.runFrame(0.0);
        state.ResumeTiming();
    }
}
BENCHMARK(instantiateObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void frameOf(benchmark::State& state, std::string_view bead) {
    Runtime runtime(bareOptions());
    instantiate(necklace(bead, state.range()));
    // A few frames run first, so that work done only in the first ones is neither timed nor
    // counted.
    for (int frame = 0; frame < 4; ++frame) {
        runtime.runFrame(time::stepLength);
    }
    const std::size_t before = meters::allocations();
    for (auto _ : state) {
        runtime.runFrame(time::stepLength);
    }
    // A total over all timed frames, not a figure per frame, and of this thread's allocations
    // only.
    state.counters["allocations"] = static_cast<double>(meters::allocations() - before);
}
BENCHMARK_CAPTURE(frameOf, emptyCallbacks, "BusyBead")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameOf, noCallbacks, "Bead")->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
