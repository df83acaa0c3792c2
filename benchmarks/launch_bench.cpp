/*
 * Times a launch from constructing the runtime until a goal holds, either something visible or a
 * level in play. The goal is checked at the end of each frame and ends the run loop when met.
 */
#include <benchmark/benchmark.h>

#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"

namespace quillon {
namespace {

bool somethingIsDrawn() {
    return engine::screen::statistics().visibleRenderers > 0;
}

// False as long as there is no context or no current map, as early in a launch.
bool levelIsPlayed() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    return context && context->CurrentMap() && context->CurrentMap()->isOnPlayMode();
}

/// What `main` does, with a window, until the goal. Run it through launch.sh.
void launchTo(benchmark::State& state, const char* level, bool (*reached)()) {
    const auto saves = std::filesystem::temp_directory_path() / "quillon-bench-launch";
    // Clears what an earlier launch left. This happens once per call, so a second iteration would
    // find the data of the first.
    std::filesystem::remove_all(saves);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);

    // Kept outside the loop so that tearing down the runtime is not timed.
    std::optional<engine::Runtime> runtime;
    for ([[maybe_unused]] const auto round : state) {
        runtime.emplace(
            engine::LaunchOptions{.dataDir = saves,
                                  .contentDirs = {QUILLON_SOURCE_CONTENT, QUILLON_BUILT_CONTENT},
                                  .display = engine::Display::Window,
                                  .level = level});
        engine::onPhase(engine::Phase::FrameEnd, [reached] {
            if (reached()) {
                engine::quit();
            }
        });
        engine::loadScene("main");
        runtime->run();
    }
}
BENCHMARK_CAPTURE(launchTo, firstPicture, "", somethingIsDrawn)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(launchTo, playing, "0.0.0", levelIsPlayed)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
