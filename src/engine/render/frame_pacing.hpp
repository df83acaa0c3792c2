#pragma once

#include <array>

#include "engine/math/vector.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

/// Chooses when the window shows each frame drawn into it: as soon as it is drawn, or only after
/// the next frame's logic, which then runs while the rasteriser still draws it. Showing it later
/// puts a frame between a key and its picture, so that is chosen only where it raises the frame
/// rate: where drawing holds the frames back, and neither the display nor the loop's target rate.
///
/// It judges by the lengths of the frames, a few dozen at a time, by their mean in each run: frames
/// shown at once that keep to a pace (the display's refresh, or the loop's shortest frame, for
/// which the loop waits in most of them) are left so, and otherwise the two ways are tried in turn
/// and the later showing is kept while it is the faster by a clear margin. A choice is tried again
/// after a while, as what a frame costs changes with what it shows. Needs no window: the presenter
/// tells it what it measures.
class FramePacing {
public:
    /// What may hold the frames to a pace, in seconds.
    struct Pace {
        double shortestFrame = 0.0;  ///< That the loop allows; 0 for none.
        double refresh = 0.0;        ///< Of a display that paces the swaps; 0 when it does not.
        /// That the loop waited at the end of the frame, to keep it to the shortest; 0 for none.
        double waited = 0.0;
    };

    /// What becomes of the frames once this one is drawn.
    struct Showing {
        /// The frame drawn before and not yet shown goes on the screen now, before this one is
        /// drawn.
        bool before = false;
        /// It never does, as this one, at a new size, takes its place.
        bool dropped = false;
        /// This one goes on the screen as soon as it is drawn; otherwise after the next frame's
        /// logic.
        bool atOnce = true;
    };

    /// For each frame that the window shows, before it is drawn: how long the frame before lasted,
    /// what may have paced it, and the size this one is drawn at. A frame at a new size is shown
    /// at once, and no frame of the old size after it.
    Showing nextFrame(double seconds, const Pace& pace, Vec2i size);
    /// For a frame that the window does not show, as while it is minimised: the next one that it
    /// shows is shown at once, and one drawn before and not shown yet never is.
    void skipFrame();

    bool showsAtOnce() const { return atOnce_; }

private:
    void judge();
    void follow(bool atOnce);
    bool keepsTo(double length) const;

    /// Seconds of frames after which the way not taken is tried again, doubled each time a trial
    /// confirms the choice, so that a steady choice costs ever fewer frames of the slower way.
    static constexpr double firstRetry = 2.0;
    static constexpr double lastRetry = 32.0;

    bool atOnce_ = true;
    bool pending_ = false;
    Vec2i lastSize_{0, 0};
    Pace pace_;
    /// The frames of the present run, shown the present way.
    std::array<double, 24> run_{};
    std::size_t counted_ = 0;
    /// Of those, the frames for which the loop waited.
    std::size_t held_ = 0;
    int settling_ = 0;
    /// The seconds of all frames noted, and for each way the mean length of a frame in its last
    /// run, negative for none, and when that run ended.
    double clock_ = 0.0;
    std::array<double, 2> means_{-1.0, -1.0};
    std::array<double, 2> measuredAt_{0.0, 0.0};
    /// The present way is being tried against the other, whose run has grown stale.
    bool trial_ = false;
    double retryAfter_ = firstRetry;
};

/// In seconds: how long the frames of a game in a window must last at least, for what its screen
/// shows, whether the window has the focus, and the display's refresh (0 when it tells none) and
/// whether it holds the swaps to it. 0 for no bound beyond the loop's own.
double shortestFrameFor(FramePace pace, bool focused, double refresh, bool pacedSwaps);

}  // namespace engine
