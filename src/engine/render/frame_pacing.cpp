#include "engine/render/frame_pacing.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

/// Frames left out of a run after a change of way or of size, which still carry the old one's.
constexpr int settlingFrames = 2;
/// How much shorter the frames shown later must be to keep that way, worth the frame that a key
/// then waits: beyond the jitter of the mean of a run, and well below the quarter that the
/// rasteriser's overlap saves on a quiet machine (on one whose every core is busy, it saves a
/// twentieth or less).
constexpr double clearGain = 0.04;
/// How near the display's refresh the frames of a run lie, on average, when they keep to it: it
/// holds them within a few hundredths.
constexpr double paceSlack = 0.1;

enum Way : std::size_t { atOnceWay = 0, laterWay = 1 };

/// For a display that tells no refresh of its own.
constexpr double commonRefresh = 1.0 / 60.0;
/// For a paused game whose window has lost the focus: 10 frames a second.
constexpr double unwatchedFrame = 0.1;

}  // namespace

FramePacing::Showing FramePacing::nextFrame(double seconds, const Pace& pace, Vec2i size) {
    pace_ = pace;
    clock_ += seconds;
    // The frame before was shown the way that holds until now.
    if (settling_ > 0) {
        --settling_;
    } else {
        run_[counted_++] = seconds;
        held_ += pace.waited > 0.0 ? 1 : 0;
        // A trial of the way not taken is short, as it may well be the slower.
        if (counted_ == (trial_ ? run_.size() / 2 : run_.size())) {
            judge();
            counted_ = 0;
            held_ = 0;
        }
    }
    const bool resized = size != lastSize_;
    lastSize_ = size;
    if (resized) {
        settling_ = settlingFrames;
        counted_ = 0;
        held_ = 0;
    }
    Showing showing;
    showing.atOnce = atOnce_ || resized;
    // A frame of the old size would show a picture that the window no longer has; any other goes
    // on the screen before this one, also when the way changes to showing at once.
    showing.before = pending_ && !resized;
    showing.dropped = pending_ && resized;
    pending_ = !showing.atOnce;
    return showing;
}

void FramePacing::skipFrame() {
    // The next frame shown is shown at once, as after a resize, and takes the place of any frame
    // left unshown.
    lastSize_ = Vec2i(0);
}

void FramePacing::judge() {
    // The longest frames of a run are left out, as a hiccup of the machine's says nothing of the
    // way they were shown.
    const auto end = run_.begin() + static_cast<std::ptrdiff_t>(counted_);
    std::sort(run_.begin(), end);
    const auto kept = end - static_cast<std::ptrdiff_t>(counted_ / 6);
    const double mean =
        std::accumulate(run_.begin(), kept, 0.0) / static_cast<double>(kept - run_.begin());
    const Way way = atOnce_ ? atOnceWay : laterWay;
    const Way other = atOnce_ ? laterWay : atOnceWay;
    means_[way] = mean;
    measuredAt_[way] = clock_;
    if (atOnce_ && keepsTo(mean)) {
        // Frames held to a pace would gain nothing from being shown later.
        trial_ = false;
        retryAfter_ = firstRetry;
        return;
    }
    if (trial_) {
        trial_ = false;
        const bool later = means_[laterWay] < means_[atOnceWay] * (1.0 - clearGain);
        const bool changed = later == (way == laterWay);
        retryAfter_ = changed ? firstRetry : std::min(retryAfter_ * 2.0, lastRetry);
        follow(!later);
    } else if (means_[other] < 0.0 || clock_ - measuredAt_[other] > retryAfter_) {
        trial_ = true;
        follow(!atOnce_);
    }
}

void FramePacing::follow(bool atOnce) {
    if (atOnce != atOnce_) {
        atOnce_ = atOnce;
        settling_ = settlingFrames;
    }
}

bool FramePacing::keepsTo(double length) const {
    // Frames a little longer than the loop's shortest, on average, are not held to it: the loop
    // waits only where a frame's work is done early, and showing later may bring them down to it.
    const bool byLoop = pace_.shortestFrame > 0.0 && held_ * 2 >= counted_;
    const bool byDisplay =
        pace_.refresh > 0.0 && std::abs(length - pace_.refresh) <= pace_.refresh * paceSlack;
    return byLoop || byDisplay;
}

double shortestFrameFor(FramePace pace, bool focused, double refresh, bool pacedSwaps) {
    // Only what the player steers is worth drawing more often than the display refreshes, and a
    // paused game that nobody looks at hardly at all.
    if (pace == FramePace::Paused && !focused) {
        return unwatchedFrame;
    }
    if (pace == FramePace::Play || pacedSwaps) {
        return 0.0;
    }
    return refresh > 0.0 ? refresh : commonRefresh;
}

}  // namespace engine
