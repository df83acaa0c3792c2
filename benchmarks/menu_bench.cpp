#include <benchmark/benchmark.h>

#include "engine/animation/animator.hpp"
#include "engine/render/screen.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_end/game_over_screen.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/story_book/story_book.hpp"
#include "menus/menu_manager.hpp"
#include "menus/title/campfire_view.hpp"
#include "meters.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {
namespace {

/// The real game on the real content, with a call after each frame.
class MenuGame : public Playthrough {
public:
    using Playthrough::options;

    std::function<void()> onFrame = [] {};

private:
    void TestBody() override {}

    void runGameFrame() override {
        runFrames();
        onFrame();
    }
};

enum class Screen { Title, Map, StoryBook, Results };

constexpr std::array screenNames{"title", "map", "story book", "results"};

/// The draw calls and, in one frame of ten, the fragments of every frame while it counts.
class Counts {
public:
    explicit Counts(MenuGame& game) : game_(game) {
        game_.onFrame = [this] {
            if (!counting) {
                return;
            }
            drawCalls_.push_back(engine::screen::statistics().drawCalls);
            // As the frame was drawn: over the picture kept of what stands still, or whole.
            const bool kept = engine::screen::keptPictureShown();
            keptFrames_ += kept ? 1 : 0;
            const auto drawing =
                kept ? engine::screen::Drawing::Kept : engine::screen::Drawing::Sparing;
            if (drawCalls_.size() % 10 == 1) {
                if (!pictures.empty()) {
                    engine::screen::capture(1, drawing)
                        .savePng(fmt::format("{}_{:03}.png", pictures, rasterised_.size()));
                }
                const engine::screen::Fragments fragments =
                    engine::screen::measureFragments(drawing);
                rasterised_.push_back(fragments.rasterised);
                passing_.push_back(fragments.passing);
                changing_.push_back(fragments.changing);
            }
        };
    }
    ~Counts() {
        game_.onFrame = [] {};
    }
    Counts(const Counts&) = delete;
    Counts& operator=(const Counts&) = delete;

    bool counting = false;
    /// Where the pictures of the frames whose fragments are counted go, but for their number.
    std::string pictures;

    void report(benchmark::State& state) const {
        meters::reportFragments(state, drawCalls_, rasterised_, passing_, changing_);
        state.counters["measuredFrames"] = static_cast<double>(rasterised_.size());
        state.counters["keptFrames"] =
            static_cast<double>(keptFrames_) /
            static_cast<double>(std::max<std::size_t>(drawCalls_.size(), 1));
    }

private:
    MenuGame& game_;
    std::vector<double> drawCalls_;
    std::vector<double> rasterised_;
    std::vector<double> passing_;
    std::vector<double> changing_;
    int keptFrames_ = 0;
};

/// Stays on the screen for a while as a player would, counting from its first frame: the title
/// through its flight to the campfire, the map close up and from afar, the story book as it opens
/// and lies open, and the
/// results of 1-1 as they count up.
void measureScreen(MenuGame& game, Counts& counts, Screen screen) {
    constexpr float standing = 3.0f;
    switch (screen) {
        case Screen::Title:
            game.launch();
            game.waitUntil("the title", [&] { return game.onTitle(); });
            counts.counting = true;
            game.waitUntil("the campfire", [&] {
                const auto view = engine::findComponent<KXMainMenuUI2>();
                return view && view->cameraAnim->isInState(view->centerStateName);
            });
            game.wait(standing);
            game.tap(Move::Confirm);
            game.waitUntil("the flight to the map", [&] { return !game.onTitle(); });
            break;
        case Screen::Map:
            game.launch();
            game.passTitle();
            counts.counting = true;
            game.wait(standing);
            // And from afar, both worlds in view.
            game.worldMap()->ZoomOut();
            game.wait(standing);
            break;
        case Screen::StoryBook: {
            game.launch();
            game.passTitle();
            const auto book = engine::findComponent<KXLevelSelectHud>()->storyBook;
            book->setVisible(true, true);
            counts.counting = true;
            game.waitUntil("the open book", [&] { return book->readyToClose(); });
            game.wait(standing);
            break;
        }
        case Screen::Results:
            game.launchLevel("0.0.0");
            routes::level1_1(game);
            game.waitUntil("the results",
                           [&] { return game.menus().isMenuOpen(game.menus().gameOver); });
            counts.counting = true;
            game.waitUntil(
                "the results to stand",
                [&] {
                    return game.menus().gameOver->ui->state == KXGameOverMenuUI::State::Finished;
                },
                30.0f);
            game.wait(standing);
            break;
    }
    counts.counting = false;
    if (const char* folder = std::getenv("QUILLON_PICTURES")) {
        engine::screen::saveCapture(fmt::format("{}/{}_{}.png", folder,
                                                screenNames.at(static_cast<std::size_t>(screen)),
                                                engine::screen::width()));
    }
}

/// What each screen that is not played costs to draw, as `levelPictures` counts a level's: the
/// draw calls of each frame, and in one frame of ten the fragments, in screens. The second
/// argument is the width of the window, at 16:9. With QUILLON_PICTURES set to a folder, the
/// pictures of the frames whose fragments are counted are kept there.
void menuPictures(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const auto width = static_cast<int>(state.range(1));
    state.SetLabel(fmt::format("{} at {}", screenNames.at(state.range(0)), width));
    MenuGame game;
    // Each frame drawn, as a window draws it, so that what stands still is kept as it would be.
    game.options.display = engine::Display::Offscreen;
    game.options.windowSize = {width, width * 9 / 16};
    Counts counts(game);
    if (const char* folder = std::getenv("QUILLON_PICTURES")) {
        std::string name = screenNames.at(state.range(0));
        std::ranges::replace(name, ' ', '_');
        counts.pictures = fmt::format("{}/{}_{}", folder, name, width);
    }
    for ([[maybe_unused]] const auto round : state) {
        measureScreen(game, counts, screen);
    }
    counts.report(state);
}
BENCHMARK(menuPictures)
    ->ArgsProduct({{0, 1, 2, 3}, {640, 1280}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quillon::playthroughs
