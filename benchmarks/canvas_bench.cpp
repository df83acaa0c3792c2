/*
 * Times whole frames of a canvas with a hundred labelled panels and reports how often the canvas
 * rebuilds per frame. The camera moves in both variants, so the one with unchanged text shows what
 * movement alone costs.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"

namespace {

constexpr int labelCount = 100;

/// A frame with a canvas of labelled panels, of which one changes if the argument is set.
void CanvasFrame(benchmark::State& state) {
    engine::LaunchOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "quillon-bench";
    engine::Runtime runtime(options);
    const auto camera = engine::createObject()->addComponent<engine::Camera>();
    const auto canvas = engine::createObject()->addComponent<engine::ui::Canvas>();
    engine::Ref<engine::ui::Text> label;
    for (int i = 0; i < labelCount; ++i) {
        const auto panel = engine::createObject("panel", &canvas->transform());
        panel->addComponent<engine::ui::Image>()->box().setSize({120.0f, 40.0f});
        // Overwritten on each pass, so after the loop it refers to the last label, the one that
        // changes.
        label =
            engine::createObject("label", &panel->transform())->addComponent<engine::ui::Text>();
        label->text = "Acorns";
    }
    // Lets the first build of the canvas happen before the count and the clock start.
    runtime.runFrame(0.01);

    const int before = canvas->rebuildCount();
    for ([[maybe_unused]] auto iteration : state) {
        camera->transform().setPosition2D({engine::time::frameCount() % 100, 0});
        if (state.range(0) != 0) {
            // The frame number differs from frame to frame, so the text does too.
            label->text = fmt::to_string(engine::time::frameCount());
        }
        runtime.runFrame(0.01);
    }
    state.counters["rebuilds"] =
        benchmark::Counter(canvas->rebuildCount() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CanvasFrame)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
