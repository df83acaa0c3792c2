#include "engine/render/frame_pacing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr double ms = 1e-3;
constexpr double refresh60 = 1.0 / 60.0;
/// The loop's own limit, 240 frames a second.
constexpr double loopLimit = 1.0 / 240.0;

/// Stands in for the machine: how long a frame lasts, from what its logic and its drawing take on
/// the clock and what paces it. Shown at once, the two follow each other; shown later, the logic
/// of one frame runs while the rasteriser draws the one before.
struct Machine {
    double logic = 0.0;
    double drawing = 0.0;
    double shortestFrame = loopLimit;
    double refresh = 0.0;  ///< Of a display that paces the swaps.

    struct Frame {
        double length = 0.0;
        double waited = 0.0;  ///< By the loop, to keep to the shortest frame.
    };

    Frame frame(bool atOnce, double jitter) const {
        double busy = (atOnce ? logic + drawing : std::max(logic, drawing)) * jitter;
        // A swap waits for the next refresh.
        busy = refresh > 0.0 ? std::ceil(busy / refresh - 1e-9) * refresh : busy;
        return {std::max(busy, shortestFrame), std::max(shortestFrame - busy, 0.0)};
    }
};

/// Runs frames through the pacing, each as long as the machine makes it, and notes in which frame
/// each frame's picture went on the screen.
class Screen {
public:
    explicit Screen(const Machine& machine) : machine(machine) {}

    void run(double seconds) {
        for (const double end = clock_ + seconds; clock_ < end;) {
            nextFrame();
        }
    }

    void nextFrame() {
        const FramePacing::Showing showing = pacing_.nextFrame(
            last_.length, {machine.shortestFrame, machine.refresh, last_.waited}, size);
        const int frame = static_cast<int>(shownIn_.size());
        if (pending_ >= 0) {
            EXPECT_NE(showing.before, showing.dropped);
            shownIn_[pending_] = showing.before ? frame : dropped;
        } else {
            EXPECT_FALSE(showing.before || showing.dropped);
        }
        shownIn_.push_back(showing.atOnce ? frame : notYet);
        sizes_.push_back(size);
        pending_ = showing.atOnce ? -1 : frame;
        last_ = machine.frame(showing.atOnce, jitter_(random_));
        clock_ += last_.length;
        lengths_.push_back(last_.length);
    }

    /// A frame that the window does not show, as while it is minimised.
    void skipFrame() {
        pacing_.skipFrame();
        clock_ += last_.length;
    }

    int frameCount() const { return static_cast<int>(shownIn_.size()); }

    /// Frames from the one whose logic reads a key to the one that shows its picture, both
    /// counted: 1 when a frame is shown as soon as it is drawn.
    int keyToPicture(int frame) const {
        return shownIn_.at(frame) < 0 ? shownIn_.at(frame) : shownIn_.at(frame) - frame + 1;
    }

    /// Of the frames from `first` on, the share whose key reaches the screen in `count` frames.
    double shareTaking(int count, int first) const {
        int taking = 0;
        for (int frame = first; frame < frameCount() - 1; ++frame) {
            taking += keyToPicture(frame) == count ? 1 : 0;
        }
        return static_cast<double>(taking) / (frameCount() - 1 - first);
    }

    double framesPerSecond(int first) const {
        double seconds = 0.0;
        for (auto length = lengths_.begin() + first; length != lengths_.end(); ++length) {
            seconds += *length;
        }
        return static_cast<double>(lengths_.size() - first) / seconds;
    }

    Vec2i sizeOf(int frame) const { return sizes_.at(frame); }

    /// Of the frames from `first` on, those drawn and never shown.
    int droppedFrom(int first) const {
        return static_cast<int>(std::count(shownIn_.begin() + first, shownIn_.end(), dropped));
    }

    static constexpr int dropped = -1;
    static constexpr int notYet = -2;

    Machine machine;
    Vec2i size{1280, 720};

private:
    FramePacing pacing_;
    std::vector<int> shownIn_;
    std::vector<Vec2i> sizes_;
    std::vector<double> lengths_;
    int pending_ = -1;
    Machine::Frame last_;
    double clock_ = 0.0;
    // A busy machine: each frame a tenth longer or shorter.
    std::mt19937 random_{7};
    std::uniform_real_distribution<double> jitter_{0.9, 1.1};
};

TEST(FramePacingTest, ShowsEachFrameAtOnceWhereTheDisplayOrTheLoopPacesThem) {
    const struct {
        const char* what;
        Machine machine;
    } cases[] = {
        {"the display refreshes 60 times a second", {2 * ms, 9 * ms, loopLimit, refresh60}},
        {"the loop runs 60 frames a second", {2 * ms, 9 * ms, 1.0 / 60.0, 0.0}},
        {"the loop's own limit", {1 * ms, 2 * ms, loopLimit, 0.0}},
        {"the drawing, in turn with logic, fits a refresh",
         {3 * ms, 12 * ms, loopLimit, refresh60}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Screen screen(each.machine);
        screen.run(60.0);
        // From the first frame on, as a build that always showed at once.
        EXPECT_EQ(screen.shareTaking(1, 0), 1.0);
    }
}

TEST(FramePacingTest, ShowsFramesAfterTheNextOnesLogicWhereThatRaisesTheFrameRate) {
    const struct {
        const char* what;
        Machine machine;
    } cases[] = {
        {"drawing holds back frames that nothing paces", {2 * ms, 5 * ms, loopLimit, 0.0}},
        {"drawing and logic together miss a refresh", {7 * ms, 14 * ms, loopLimit, refresh60}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Screen screen(each.machine);
        screen.run(2.0);
        const int settled = screen.frameCount();
        screen.run(60.0);
        EXPECT_GT(screen.shareTaking(2, settled), 0.95);
        Screen atOnce(each.machine);
        atOnce.machine.shortestFrame = each.machine.logic + each.machine.drawing;
        atOnce.run(20.0);
        EXPECT_GT(screen.framesPerSecond(settled), 1.25 * atOnce.framesPerSecond(0));
    }
}

TEST(FramePacingTest, ShowsLaterWhereThatBringsFramesDownToTheLoopsLimit) {
    // Shown at once, a tenth longer than the loop's limit on average, so that the loop seldom
    // waits; shown later, held to it.
    const Machine machine{1.6 * ms, 3 * ms, loopLimit, 0.0};
    Screen screen(machine);
    screen.run(2.0);
    const int settled = screen.frameCount();
    screen.run(60.0);
    EXPECT_GT(screen.shareTaking(2, settled), 0.9);
    // Shown at once, about 217 frames a second.
    EXPECT_GT(screen.framesPerSecond(settled), 0.97 / loopLimit);
}

TEST(FramePacingTest, ShowsAtOnceWhereShowingLaterGainsNothing) {
    // Logic alone holds the frames back.
    Screen screen({6 * ms, 0.0, loopLimit, 0.0});
    screen.run(60.0);
    EXPECT_GT(screen.shareTaking(1, 0), 0.95);
}

TEST(FramePacingTest, ReturnsToShowingAtOnceWhenFramesGrowCheapEnoughForThePace) {
    Screen screen({7 * ms, 14 * ms, loopLimit, refresh60});
    screen.run(20.0);
    const int heavy = screen.frameCount();
    screen.run(20.0);
    EXPECT_GT(screen.shareTaking(2, heavy), 0.95);

    screen.machine.drawing = 6 * ms;
    screen.run(40.0);
    const int cheap = screen.frameCount();
    screen.run(20.0);
    EXPECT_EQ(screen.shareTaking(1, cheap), 1.0);
}

TEST(FramePacingTest, ShowsEveryFrameDrawnWhenItChangesItsWay) {
    // Drawing that holds the frames back, then cheap enough for the display, then again too dear:
    // the way not taken is tried again now and then, and both changes of way come many times.
    Screen screen({7 * ms, 14 * ms, loopLimit, refresh60});
    int atOnce = 0;
    int later = 0;
    for (const double drawing : {14 * ms, 6 * ms, 14 * ms}) {
        screen.machine.drawing = drawing;
        const int first = screen.frameCount();
        screen.run(40.0);
        atOnce += static_cast<int>(screen.shareTaking(1, first) * (screen.frameCount() - first));
        later += static_cast<int>(screen.shareTaking(2, first) * (screen.frameCount() - first));
    }
    EXPECT_GT(atOnce, 100);
    EXPECT_GT(later, 100);
    EXPECT_EQ(screen.droppedFrom(0), 0);
}

TEST(FramePacingTest, ShowsTheFirstFrameAfterAResizeAtOnceAndNoFrameBeforeItAfterIt) {
    Screen screen({2 * ms, 5 * ms, loopLimit, 0.0});
    screen.run(3.0);
    for (const Vec2i& size : {Vec2i(1360, 768), Vec2i(1000, 560), Vec2i(1280, 720)}) {
        SCOPED_TRACE(size.x);
        const int pending = screen.frameCount() - 1;
        ASSERT_EQ(screen.keyToPicture(pending), Screen::notYet);
        screen.size = size;
        screen.nextFrame();
        EXPECT_EQ(screen.keyToPicture(pending), Screen::dropped);
        EXPECT_EQ(screen.keyToPicture(pending + 1), 1);
        EXPECT_EQ(screen.sizeOf(pending + 1), size);
        screen.run(1.0);
        EXPECT_EQ(screen.keyToPicture(screen.frameCount() - 2), 2);
    }

    // Minimised, and shown again at the size it had.
    const int pending = screen.frameCount() - 1;
    for (int frame = 0; frame < 3; ++frame) {
        screen.skipFrame();
    }
    screen.nextFrame();
    EXPECT_EQ(screen.keyToPicture(pending), Screen::dropped);
    EXPECT_EQ(screen.keyToPicture(pending + 1), 1);
}

TEST(FramePacingTest, ScreensThatThePlayerDoesNotSteerKeepToTheDisplaysRefresh) {
    const double refresh75 = 1.0 / 75.0;
    const struct {
        const char* what;
        FramePace pace;
        bool focused;
        double refresh;
        bool pacedSwaps;
        double shortest;
    } cases[] = {
        {"a level, with swaps unpaced", FramePace::Play, true, refresh75, false, 0.0},
        {"a level, its window in the background", FramePace::Play, false, 0.0, false, 0.0},
        {"a menu, with swaps unpaced", FramePace::Menu, true, refresh75, false, refresh75},
        {"a menu, on a display that tells no refresh", FramePace::Menu, true, 0.0, false, 1 / 60.0},
        {"a menu, on a display that paces the swaps", FramePace::Menu, true, refresh75, true, 0.0},
        {"a menu, its window in the background", FramePace::Menu, false, refresh75, false,
         refresh75},
        {"a paused game", FramePace::Paused, true, 0.0, false, 1 / 60.0},
        {"a paused game that nobody looks at", FramePace::Paused, false, refresh75, false, 0.1},
        {"the same, on a display that paces the swaps", FramePace::Paused, false, refresh75, true,
         0.1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_DOUBLE_EQ(shortestFrameFor(each.pace, each.focused, each.refresh, each.pacedSwaps),
                         each.shortest);
    }
}

}  // namespace
}  // namespace engine
