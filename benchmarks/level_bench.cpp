#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QUILLON_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define QUILLON_TOGGLE_COLLECT()
#endif

#include "engine/render/screen.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "menus/menu_manager.hpp"
#include "meters.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {
namespace {

struct Level {
    const char* path;
    void (*route)(Playthrough&);
};

constexpr std::array levels{Level{"0.0.0", routes::level1_1}, Level{"0.0.1", routes::level1_2},
                            Level{"0.0.2", routes::level1_3}, Level{"0.0.3", routes::level1_4},
                            Level{"0.1.0", routes::level2_1}, Level{"0.1.1", routes::level2_2},
                            Level{"0.1.2", routes::level2_3}, Level{"0.1.3", routes::credits}};

/// The real game on the real content, played by the driver of the tests, with a meter on each
/// frame.
class MeteredGame : public Playthrough {
public:
    struct Frame {
        double milliseconds = 0.0;
        double allocations = 0.0;
        double wallMilliseconds = 0.0;
    };

    using Playthrough::options;
    using Playthrough::writeContent;

    std::function<void(const Frame&)> onFrame = [](const Frame&) {};

    bool playing() const { return inLevel() && level().isOnPlayMode(); }

    /// On the clock, for the last `workOf`: other threads decode pictures meanwhile.
    double lastWallMilliseconds = 0.0;

    /// Once set, the frames that begin in play are counted, and are those callgrind counts.
    bool countingFrames = false;
    int countedFrames = 0;
    /// With QUILLON_COLLECT_LOADS set, callgrind counts the frames that `workOf` times instead.
    bool collectingLoads = std::getenv("QUILLON_COLLECT_LOADS") != nullptr;
    std::function<bool()> collectLoad = [] { return false; };

    /// The milliseconds of the frames from the request until the new level has run for a moment.
    double workOf(engine::FunctionRef<void()> request) {
        const Ref<KXLevelContext> context = KXLevelContext::Shared();
        const Ref<KXMap> before = context->CurrentMap();
        double total = 0.0;
        lastWallMilliseconds = 0.0;
        int framesOfNewLevel = 0;
        collectLoad = [&] { return collectingLoads && !before && framesOfNewLevel < 3; };
        onFrame = [&](const Frame& frame) {
            if (!before && framesOfNewLevel < 3) {
                total += frame.milliseconds;
                lastWallMilliseconds += frame.wallMilliseconds;
                framesOfNewLevel += context->CurrentMap() ? 1 : 0;
            }
        };
        request();
        waitUntil("the new level", [&] { return !before && inLevel(); });
        onFrame = [](const Frame&) {};
        collectLoad = [] { return false; };
        return total;
    }

    double load(const Level& wanted) {
        return workOf([&] {
            menus().loadMapWithLoadingScreen(*LevelPath::parse(wanted.path), false,
                                             OpeningReason::LevelSelect, 0, {}, false);
        });
    }

private:
    void TestBody() override {}

    void runGameFrame() override {
        // Under `valgrind --tool=callgrind --collect-atstart=no` only the frames of play count, or
        // those of the loads.
        const bool counted = (countingFrames && playing()) || collectLoad();
        if (counted) {
            QUILLON_TOGGLE_COLLECT();
        }
        const std::size_t allocations = meters::allocations();
        const double start = meters::cpuMilliseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        runFrames();
        onFrame(
            {meters::cpuMilliseconds() - start,
             static_cast<double>(meters::allocations() - allocations),
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                 .count()});
        if (counted) {
            QUILLON_TOGGLE_COLLECT();
            ++countedFrames;
        }
    }
};

void onceForEachLevel(benchmark::internal::Benchmark* bench) {
    bench->DenseRange(0, levels.size() - 1)->Iterations(1)->Unit(benchmark::kSecond);
}

const Level& levelOf(benchmark::State& state) {
    const Level& level = levels.at(state.range());
    state.SetLabel(level.path);
    return level;
}

void measureFrames(benchmark::State& state, MeteredGame& game, const Level& level) {
    std::vector<double> times;
    std::vector<double> allocations;
    game.launchLevel(level.path);
    game.countingFrames = true;
    game.onFrame = [&](const MeteredGame::Frame& frame) {
        if (game.playing()) {
            times.push_back(frame.milliseconds);
            allocations.push_back(frame.allocations);
        }
    };
    for ([[maybe_unused]] const auto round : state) {
        level.route(game);
    }
    state.counters["medianMs"] = meters::percentile(times, 0.5);
    state.counters["p99Ms"] = meters::percentile(times, 0.99);
    state.counters["worstMs"] = meters::percentile(times, 1.0);
    state.counters["allocations"] = meters::percentile(allocations, 0.5);
    state.counters["countedFrames"] = game.countedFrames;
}

/// Every frame of the way through a level, without drawing.
void levelFrames(benchmark::State& state) {
    MeteredGame game;
    measureFrames(state, game, levelOf(state));
}
BENCHMARK(levelFrames)->Apply(onceForEachLevel);

/// The way through 1-2, when everything in it goes on that many times over beyond its exit, and
/// the level's bounds and background reach as far.
void longLevelFrames(benchmark::State& state) {
    constexpr int stretchLength = 280;
    constexpr std::string_view bounds = "boundaries: [-10, -7, 256, 30]";
    std::ifstream file(QUILLON_SOURCE_CONTENT "/Quillon/Levels/w1_l2.yaml");
    std::string level(std::istreambuf_iterator<char>(file), {});

    MeteredGame game;
    game.writeContent("stretch.yaml", level.substr(level.find("\nchildren:")));
    const std::size_t boundsAt = level.find(bounds);
    if (boundsAt == std::string::npos) {
        state.SkipWithError("the bounds of 1-2 have changed");
        return;
    }
    level.replace(
        boundsAt, bounds.size(),
        fmt::format("boundaries: [-10, -7, {}, 30]", 256 + (state.range() - 1) * stretchLength));
    for (int i = 1; i < state.range(); ++i) {
        level += fmt::format("  - {{include: /stretch, position: [{}, 0]}}\n", i * stretchLength);
    }
    game.writeContent("Quillon/Levels/w1_l2.yaml", level);
    measureFrames(state, game, levels[1]);
}
BENCHMARK(longLevelFrames)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

/// The hero standing at the start of each level, after a few seconds in which everything in view
/// has started: his animation, his feet and controller, the HUD, culling and the sprites go on.
void steadyLevelFrames(benchmark::State& state) {
    const Level& level = levelOf(state);
    MeteredGame game;
    game.launchLevel(level.path);
    game.wait(4.0f);
    double allocations = 0.0;
    int framesThatAllocate = 0;
    game.onFrame = [&](const MeteredGame::Frame& frame) {
        allocations += frame.allocations;
        framesThatAllocate += frame.allocations > 0 ? 1 : 0;
    };
    for ([[maybe_unused]] const auto round : state) {
        game.wait(4.0f);
    }
    state.counters["allocations"] = allocations;
    state.counters["framesThatAllocate"] = framesThatAllocate;
}
BENCHMARK(steadyLevelFrames)->Apply(onceForEachLevel);

/// What the way through a level costs to draw: the draw calls of each frame, and in one frame of
/// 60 the fragments that the rasteriser makes, those that pass the depth test and those that
/// change a pixel, in screens. With the second argument 1, as the plain drawing does; the third is
/// the width of the window, at 16:9.
void levelPictures(benchmark::State& state) {
    const Level& level = levels.at(state.range(0));
    const auto drawing =
        state.range(1) == 0 ? engine::screen::Drawing::Sparing : engine::screen::Drawing::Plain;
    const auto width = static_cast<int>(state.range(2));
    state.SetLabel(
        fmt::format("{} at {}{}", level.path, width, state.range(1) == 0 ? "" : " plain"));
    std::vector<double> drawCalls;
    std::vector<double> rasterised;
    std::vector<double> passing;
    std::vector<double> changing;
    MeteredGame game;
    game.options.windowSize = {width, width * 9 / 16};
    game.launchLevel(level.path);
    game.countingFrames = true;
    game.onFrame = [&](const MeteredGame::Frame&) {
        if (game.playing()) {
            drawCalls.push_back(engine::screen::statistics().drawCalls);
            if (drawCalls.size() % 60 == 1) {
                const engine::screen::Fragments fragments =
                    engine::screen::measureFragments(drawing);
                rasterised.push_back(fragments.rasterised);
                passing.push_back(fragments.passing);
                changing.push_back(fragments.changing);
            }
        }
    };
    for ([[maybe_unused]] const auto round : state) {
        level.route(game);
    }
    meters::reportFragments(state, drawCalls, rasterised, passing, changing);
}
BENCHMARK(levelPictures)
    ->ArgsProduct({benchmark::CreateDenseRange(0, levels.size() - 1, 1), {0, 1}, {640, 1280}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The fragments of a frame of each level's pause menu, 4 seconds into the level, as levelPictures
/// counts them: drawn whole, as before the level was kept as a picture under it (`whole`), and as
/// the frames draw it, over that picture, whose copy counts as one screen (`kept`, with
/// `keptFrames` the share of the frames of the pause that were drawn so).
void pausePictures(benchmark::State& state) {
    const Level& level = levels.at(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    state.SetLabel(fmt::format("{} at {}", level.path, width));
    MeteredGame game;
    game.options.display = engine::Display::Offscreen;
    game.options.windowSize = {width, width * 9 / 16};
    game.launchLevel(level.path);
    game.wait(4.0f);
    game.pause();
    int frames = 0;
    int keptFrames = 0;
    game.onFrame = [&](const MeteredGame::Frame&) {
        ++frames;
        keptFrames += engine::screen::keptPictureShown() ? 1 : 0;
    };
    game.wait(1.0f);
    game.onFrame = [](const MeteredGame::Frame&) {};
    using engine::screen::Drawing;
    for ([[maybe_unused]] const auto round : state) {
        const engine::screen::Fragments whole = engine::screen::measureFragments(Drawing::Sparing);
        const engine::screen::Fragments kept = engine::screen::measureFragments(Drawing::Kept);
        state.counters["wholeRasterised"] = whole.rasterised;
        state.counters["wholeOverdraw"] = whole.passing;
        state.counters["wholeChanging"] = whole.changing;
        state.counters["keptRasterised"] = kept.rasterised;
        state.counters["keptOverdraw"] = kept.passing;
        state.counters["keptChanging"] = kept.changing;
    }
    state.counters["keptFrames"] = static_cast<double>(keptFrames) / std::max(frames, 1);
    game.resume();
}
BENCHMARK(pausePictures)
    ->ArgsProduct({benchmark::CreateDenseRange(0, levels.size() - 2, 1), {640, 1280}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The cost of drawing a frame at 1280x720, 4 seconds into each level: the same frame painted
/// again and again off the screen, the game's way and the plain way in turn, on the processor
/// (all threads: the rasteriser's are most of it) and on the clock.
void levelDrawing(benchmark::State& state) {
    const Level& level = levelOf(state);
    MeteredGame game;
    game.options.display = engine::Display::Offscreen;
    game.launchLevel(level.path);
    game.wait(4.0f);
    constexpr std::array drawings{engine::screen::Drawing::Sparing, engine::screen::Drawing::Plain};
    std::array<std::vector<double>, 2> cpu;
    std::array<std::vector<double>, 2> wall;
    for ([[maybe_unused]] const auto round : state) {
        for (int repeat = 0; repeat < 60; ++repeat) {
            for (std::size_t which = 0; which < drawings.size(); ++which) {
                const double cpuStart = meters::processCpuMilliseconds();
                const auto wallStart = std::chrono::steady_clock::now();
                engine::screen::repaint(drawings[which]);
                cpu[which].push_back(meters::processCpuMilliseconds() - cpuStart);
                wall[which].push_back(std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - wallStart)
                                          .count());
            }
        }
    }
    state.counters["cpuMs"] = meters::percentile(cpu[0], 0.5);
    state.counters["plainCpuMs"] = meters::percentile(cpu[1], 0.5);
    state.counters["wallMs"] = meters::percentile(wall[0], 0.5);
    state.counters["plainWallMs"] = meters::percentile(wall[1], 0.5);
}
BENCHMARK(levelDrawing)->Apply(onceForEachLevel);

/// Opening a level from one of the other world, and again after a death. At the window size the
/// game opens with, since drawing decides how finely sheets are decoded.
void levelLoads(benchmark::State& state) {
    const Level& level = levelOf(state);
    MeteredGame game;
    game.options.display = engine::Display::Offscreen;
    game.launchLevel(level.path[2] == '0' ? "0.1.2" : "0.0.3");
    for ([[maybe_unused]] const auto round : state) {
        state.counters["loadMs"] = game.load(level);
        state.counters["loadWallMs"] = game.lastWallMilliseconds;
        state.counters["reloadMs"] = game.workOf([&] { game.level().killCharacterFromMenu(); });
    }
}
BENCHMARK(levelLoads)->Apply(onceForEachLevel);

int countObjects(const engine::Transform& top) {
    int count = 1;
    for (const engine::Transform* child : top.children()) {
        count += countObjects(*child);
    }
    return count;
}

int countObjects() {
    int count = 0;
    for (const Ref<engine::SceneObject>& root : engine::rootObjects()) {
        count += countObjects(root->transform());
    }
    return count;
}

/// Thirteen rounds of all eight levels, after two that fill the pools and caches.
void hundredLevelLoads(benchmark::State& state) {
    MeteredGame game;
    const auto loadAll = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            for (const Level& level : levels) {
                game.load(level);
            }
        }
    };
    game.launchLevel(levels.back().path);
    loadAll(2);
    const int objects = countObjects();
    const auto heap = static_cast<double>(meters::heapBytes());
    const std::int64_t held = meters::bytesFromNew();
    for ([[maybe_unused]] const auto round : state) {
        loadAll(13);
    }
    state.counters["moreObjects"] = countObjects() - objects;
    state.counters["moreBytesFromNew"] = static_cast<double>(meters::bytesFromNew() - held);
    state.counters["moreKiB"] = (static_cast<double>(meters::heapBytes()) - heap) / 1024.0;
    state.counters["heapKiB"] = heap / 1024.0;
}
BENCHMARK(hundredLevelLoads)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quillon::playthroughs
