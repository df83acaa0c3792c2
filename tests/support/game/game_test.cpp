/*
 * Starts the real game on content written as YAML and drives it by injected keys and fixed frames.
 * A level is stacked from the game's base, a flat one with the floor, and the test's own objects,
 * and is reached through a reference file. `boot` is the common path of the starts: it makes a new
 * runtime and loads the scene, and `openLevel` then waits for the map.
 */
#include "support/game/game_test.hpp"

#include "engine/input/inject.hpp"
#include "engine/physics/body.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "support/game/selection.hpp"

namespace testing_support {
namespace {

using namespace quillon;

// Game seconds per unscaled second. With a step of 0.02 a frame is 0.016 unscaled seconds, so
// `play(1)` runs 0.8 of them, which is 50 frames.
constexpr double gameSpeed = 1.25;

// The box is centred on x = 25 and y = -1, so it spans -50 to 100 and its top lies at y = 0.
constexpr std::string_view flatLevel = R"(
include: /Quillon/Levels/base
set:
  KXMap: {boundaries: [-50, -10, 150, 50], exitPoint: [90, 0]}
children:
  - id: floor
    components:
      - Body: {kind: Static}
      - BoxCollider: {size: [150, 2], offset: [25, -1]}
      - KXMapObject
)";

}  // namespace

GameTest::GameTest() {
    frameTime = engine::time::stepLength / gameSpeed;
    writeContent("Scenes/without_intro.yaml",
                 "{include: /Scenes/main, set: {KXLevelContext: {splashVideo: ''}}}");
}

std::string GameTest::writeLevel(const std::string& name, std::string_view children,
                                 std::string_view mapFields) {
    const std::string reference = "Quillon/Levels/References/" + name;
    writeContent("Tests/flat_level.yaml", flatLevel);
    writeContent("Tests/" + name + ".yaml",
                 fmt::format("include: /Tests/flat_level\nset: {{KXMap: {{{}}}}}\nchildren:\n{}\n",
                             mapFields, children));
    writeContent(reference + ".yaml", "type: KXMapReference\nmap: /Tests/" + name);
    return reference;
}

KXMap& GameTest::playLevel(std::string_view children, std::string_view mapFields) {
    writeLevel("w1_l1", children, mapFields);
    return openLevel("0.0.0");
}

KXMap& GameTest::openLevel(const std::string& path) {
    boot("main", path);
    if (!runUntil([] { return context().CurrentMap() && !context().loadingLevel(); })) {
        throw std::runtime_error("level " + path + " did not open");
    }
    // The hero takes commands, and the camera finds its area, only after the first frames.
    runFrames(5);
    return map();
}

void GameTest::startGame(std::string scene) {
    boot(std::move(scene), "");
}

void GameTest::boot(std::string scene, std::string level) {
    // The runtime is built from `options`, so the level must be set before the restart.
    options.level = std::move(level);
    restart();
    engine::loadScene(std::move(scene));
    runFrames(2);
}

KXGameHud2& GameTest::hud() {
    return *context().menuManager->gameHud;
}

void GameTest::placeHero(Vec2 position) {
    hero().tr().setPosition2D(position);
    hero().rb().setVelocity({});
}

void GameTest::play(float gameSeconds) {
    run(static_cast<float>(gameSeconds / gameSpeed));
}

void GameTest::tap(engine::input::Key key) {
    engine::input::inject::tap(key);
    runFrames();
}

void GameTest::hold(engine::input::Key key, float gameSeconds) {
    engine::input::inject::key(key, true);
    play(gameSeconds);
    engine::input::inject::key(key, false);
}

void GameTest::chooseByKeys(const engine::Component& element) {
    using enum engine::input::Key;
    const auto& target = *element.component<engine::ui::Selectable>();
    // The whole route is worked out before the first key goes down. A lean of (-1, 0) becomes
    // Left, and (0, 1) becomes Up.
    for (const engine::Vec2i& lean : leansBetween(selectedElement(), target)) {
        const auto key = lean.x != 0 ? (lean.x > 0 ? Right : Left) : (lean.y > 0 ? Up : Down);
        for (const bool down : {true, false}) {
            engine::input::inject::key(key, down);
            run(0.2f);
        }
    }
    tap(Enter);
    run(1.0f);
}

// Call it while the old map still stands: `before` has to turn empty when that map is destroyed.
// `seconds` bounds only this wait; the curtain has a further ten of its own.
bool GameTest::runUntilReloaded(float seconds) {
    const Ref<KXMap> before = context().CurrentMap();
    return runUntil([&] { return !before && context().CurrentMap(); }, seconds) &&
           runUntilCurtainHasGone();
}

bool GameTest::runUntilCurtainHasGone() {
    return runUntil([] { return !KXMenuLoading::shared()->isOpen(); });
}

}  // namespace testing_support
