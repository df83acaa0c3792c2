/*
 * Times two parts of drawing sprites: culling and taking the picture without a display, and whole
 * frames drawn offscreen. Both fill their scene with `scatterSprites`, which gives all sprites one
 * sheet and one material, so that count and size are what differs. Each reads its counter once
 * after the timed loop, so the figure describes the state at the end and is no sum over rounds.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera.hpp"
#include "engine/render/presenter.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

LaunchOptions optionsFor(Display display) {
    return {.dataDir = std::filesystem::temp_directory_path() / "quillon-bench",
            .display = display};
}

/// Sprites of one sheet, all in view of one camera.
void scatterSprites(int count, float side) {
    createObject()->addComponent<Camera>()->transform().setPosition({0, 0, -10});
    const auto sheet = createAsset<Texture>(Image(1024, 1024));
    // The sprite covers the whole sheet of 1024 pixels, so the last argument sets its size: side 1
    // gives 1024 pixels a unit, side 26 about 39.4.
    const Ref<Sprite> sprite = Sprite::create(sheet, {0, 0, 1024, 1024}, Vec2(0.5f), 1024 / side);
    const Ref<Material> material = Material::create(shaders::standard, sheet);
    for (int i = 0; i < count; ++i) {
        const auto renderer = createObject()->addComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->setSharedMaterial(material);
        renderer->transform().setPosition(toVec3(random::insideUnitCircle(), random::value()));
    }
}

void cullAndSubmitSprites(benchmark::State& state) {
    const Runtime runtime(optionsFor(Display::None));
    scatterSprites(2000, 1.0f);
    for ([[maybe_unused]] const auto round : state) {
        shared<Culling>().cull();
        benchmark::DoNotOptimize(&shared<Presenter>().lastPicture());
    }
    state.counters["drawCalls"] = screen::statistics().drawCalls;
}
BENCHMARK(cullAndSubmitSprites)->Unit(benchmark::kMillisecond);

void drawFullScreenLayers(benchmark::State& state) {
    Runtime runtime(optionsFor(Display::Offscreen));
    scatterSprites(static_cast<int>(state.range(0)), 26.0f);
    for ([[maybe_unused]] const auto round : state) {
        runtime.runFrame(time::stepLength);
    }
    state.counters["overdraw"] = screen::measureOverdraw();
}
// Iterations are chosen and reported by wall-clock time, so waiting outside this thread's own
// processor time counts too.
BENCHMARK(drawFullScreenLayers)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
