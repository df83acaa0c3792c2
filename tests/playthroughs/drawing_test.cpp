#include <numeric>

#include "engine/render/presenter.hpp"
#include "engine/render/screen.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "hud/level_end/game_over_screen.hpp"
#include "hud/level_select/map_overlay.hpp"
#include "hud/level_select/world_map.hpp"
#include "hud/story_book/story_book.hpp"
#include "menus/menu_manager.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {
namespace {

using engine::screen::Drawing;

constexpr void (*journey[])(Playthrough&) = {
    routes::level1_1, routes::level1_2, routes::level1_3, routes::level1_4,
    routes::level2_1, routes::level2_2, routes::level2_3, routes::credits,
};

/// In play, a picture is compared this often too, which takes in the fights with the bosses.
constexpr float playInterval = 2.0f;

int differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return a.width * a.height;
    }
    int count = 0;
    for (std::size_t at = 0; at < a.bytes.size(); at += engine::Image::channels) {
        count += std::equal(a.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            a.bytes.begin() + static_cast<std::ptrdiff_t>(at + 3),
                            b.bytes.begin() + static_cast<std::ptrdiff_t>(at))
                     ? 0
                     : 1;
    }
    return count;
}

/// The whole game's journey, with the pictures of the title, the map, the start of each level,
/// its pause menu, each checkpoint and every two seconds of play drawn both the game's way and the
/// plain way.
///
/// Set QUILLON_PICTURES to a folder to keep the game's pictures; a pair that differs is kept there
/// in any case, or else in the test's own temporary folder.
class Drawings : public Playthrough {
protected:
    std::vector<std::string> differing;
    int compared = 0;

    /// The map as a tall, narrow window shows it, beside the usual shape.
    void compareTheMapNarrow() {
        getThrough("the map", [this] { return worldMap() != nullptr; });
        const engine::Vec2i usual = engine::screen::size();
        engine::screen::setSize(narrowWindow);
        wait(settling);
        compare(fmt::format("map_{}x{}", narrowWindow.x, narrowWindow.y));
        engine::screen::setSize(usual);
        wait(settling);
    }

    /// The pause menu over a level as it starts, where the level lets it open, drawn also as the
    /// frames draw it: over the picture kept of what stands still under it.
    void compareThePauseMenu() {
        if (KXLevelContext::Shared()->CurrentMap()->hiddenHud ||
            menus().gameHud->cinematic.isOpen()) {
            return;
        }
        pause();
        EXPECT_TRUE(engine::shared<engine::Presenter>().stillBelow.has_value());
        compare("pause");
        compare("pause_kept", Drawing::Kept);
        resume();
    }

private:
    static constexpr engine::Vec2i narrowWindow{600, 720};
    static constexpr float settling = 1.5f;

    void runGameFrame() override {
        Playthrough::runGameFrame();
        const Ref<KXMap> map = KXLevelContext::Shared()->CurrentMap();
        if (!inLevel()) {
            if (onTitle() && !sawTitle_) {
                sawTitle_ = true;
                compare("title");
            }
            const bool onMap = static_cast<bool>(worldMap());
            if (onMap && !onMap_) {
                compare("map");
            }
            onMap_ = onMap;
            return;
        }
        const float now = engine::time::unscaledNow();
        if (map != lastMap_) {
            lastMap_ = map;
            checkpoint_ = map->CurrentCheckpoint;
            nextTime_ = now + playInterval;
            compare("start");
        } else if (map->CurrentCheckpoint != checkpoint_) {
            checkpoint_ = map->CurrentCheckpoint;
            compare(fmt::format("checkpoint{}", checkpoint_));
        } else if (now >= nextTime_) {
            nextTime_ = now + playInterval;
            compare(fmt::format("x{:.0f}", feet().x));
        }
    }

    /// Drawn the way that `drawing` says, against the plain way.
    void compare(const std::string& moment, Drawing drawing = Drawing::Sparing) {
        const std::string label = fmt::format("{:03}_{}", ++compared, moment);
        const engine::Image plain = engine::screen::capture(1, Drawing::Plain);
        const engine::Image sparing = engine::screen::capture(1, drawing);
        const char* kept = std::getenv("QUILLON_PICTURES");
        if (kept) {
            sparing.savePng(fmt::format("{}/{}.png", kept, label));
        }
        // The first picture of a moment may have sent finer copies of sheets to the device.
        if (differingPixels(plain, sparing) == 0 ||
            differingPixels(engine::screen::capture(1, Drawing::Plain), sparing) == 0) {
            return;
        }
        const std::filesystem::path folder = kept ? kept : ::testing::TempDir();
        engine::screen::capture(1, Drawing::Plain).savePng(folder / (label + "_plain.png"));
        sparing.savePng(folder / (label + "_sparing.png"));
        differing.push_back(fmt::format(
            "{}: {} pixels, in {}", label,
            differingPixels(engine::screen::capture(1, Drawing::Plain), sparing), folder.string()));
    }

    bool sawTitle_ = false;
    bool onMap_ = false;
    Ref<KXMap> lastMap_;
    int checkpoint_ = 0;
    float nextTime_ = 0.0f;
};

TEST_F(Drawings, EveryPictureOfTheGameIsTheSameDrawnPlainly) {
    launch();
    passTitle();
    for (const auto route : journey) {
        if (!inLevel()) {
            if (route == routes::level1_4) {
                compareTheMapNarrow();
            }
            playSelectedLevel();
        }
        compareThePauseMenu();
        route(*this);
        leaveResults();
    }
    EXPECT_THAT(differing, ::testing::IsEmpty());
    EXPECT_GT(compared, 100);
}

/// A screen drawn both ways in each frame while `comparing`, counting its pixels by how far apart
/// they are.
class EveryFrameDrawn : public Playthrough {
protected:
    bool comparing = false;
    int compared = 0;
    /// How many pixels are apart by 0, 1, 2, 3 and more 255ths, in the channel most apart.
    std::array<long, 5> byDifference{};

    std::string differences() const { return fmt::format("{}", fmt::join(byDifference, " ")); }

private:
    void runGameFrame() override {
        Playthrough::runGameFrame();
        if (!comparing) {
            return;
        }
        const engine::Image plain = engine::screen::capture(1, Drawing::Plain);
        const engine::Image sparing = engine::screen::capture(1, Drawing::Sparing);
        ASSERT_EQ(sparing.bytes.size(), plain.bytes.size());
        for (std::size_t at = 0; at < plain.bytes.size(); at += engine::Image::channels) {
            int apart = 0;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                apart = std::max(apart, std::abs(int{plain.bytes[at + channel]} -
                                                 int{sparing.bytes[at + channel]}));
            }
            ++byDifference.at(std::min<std::size_t>(apart, byDifference.size() - 1));
        }
        ++compared;
    }
};

/// The story book over the map, whose opaque cover and pages leave unpainted what they hide, and
/// whose shade is painted into the map beneath it: drawn the same both ways in each frame as it
/// comes up and while it lies open, but for rounding. A translucent piece under the shade rounds
/// its colour once shaded where the plain way rounds it once unshaded and once more under the
/// shade, so a pixel may differ by a 255th of a channel, and where such pieces lie over one
/// another, by a little more.
class BookDrawing : public EveryFrameDrawn {
protected:
    /// In a window of this size, where the sheets may be decoded less finely.
    void openTheBook(engine::Vec2i size) {
        options.windowSize = size;
        launch();
        passTitle();
        const Ref<KXStoryBook> book = engine::findComponent<KXLevelSelectHud>()->storyBook;
        book->setVisible(true, true);
        comparing = true;
        waitUntil("the open book", [&] { return book->readyToClose(); });
        wait(0.5f);
        comparing = false;
        EXPECT_GT(compared, 20);
        engine::DrawPlan plan;
        plan.make(engine::shared<engine::Presenter>().lastPicture(), size,
                  engine::DrawPlan::Kind::Sparing);
        EXPECT_TRUE(plan.shade()) << "the shade is painted over the map";
        const long pixels = std::accumulate(byDifference.begin(), byDifference.end(), 0L);
        const long overOne = std::accumulate(byDifference.begin() + 2, byDifference.end(), 0L);
        // Apart by 0, 1, 2, 3 and more 255ths, over all frames.
        RecordProperty("pixelsApartBy", differences());
        EXPECT_EQ(byDifference.back(), 0) << differences();
        EXPECT_LE(overOne * 10'000, pixels) << differences();
    }
};

TEST_F(BookDrawing, TheStoryBookIsTheSameDrawnPlainly) {
    openTheBook({1280, 720});
}

TEST_F(BookDrawing, TheStoryBookIsTheSameDrawnPlainlyInASmallWindow) {
    openTheBook({640, 360});
}

/// The results of 1-1 over the level as it plays on, whose opaque card, rows and buttons leave
/// unpainted what they hide: drawn the same both ways in each frame, as the card swings in turning
/// and the rows count up.
class ResultsDrawing : public EveryFrameDrawn {
protected:
    void finishTheFirstLevel(engine::Vec2i size) {
        options.windowSize = size;
        launchLevel("0.0.0");
        routes::level1_1(*this);
        waitUntil("the results", [&] { return menus().isMenuOpen(menus().gameOver); });
        comparing = true;
        waitUntil(
            "the results to stand",
            [&] { return menus().gameOver->ui->state == KXGameOverMenuUI::State::Finished; },
            30.0f);
        comparing = false;
        EXPECT_GT(compared, 100);
        EXPECT_EQ(std::accumulate(byDifference.begin() + 1, byDifference.end(), 0L), 0)
            << differences();
    }
};

TEST_F(ResultsDrawing, TheResultsAreTheSameDrawnPlainly) {
    finishTheFirstLevel({1280, 720});
}

TEST_F(ResultsDrawing, TheResultsAreTheSameDrawnPlainlyInASmallWindow) {
    finishTheFirstLevel({640, 360});
}

}  // namespace
}  // namespace quillon::playthroughs
