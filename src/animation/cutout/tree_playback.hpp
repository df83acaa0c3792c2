#pragma once

#include <vector>

#include "animation/cutout/animation_interfaces.hpp"
#include "animation/cutout/data/animation_data.hpp"

namespace quillon {

/// The frame that is handed down a tree of node objects.
struct TreeFrame {
    int frame = 0;
    float interpolate = 0.0f;  ///< The way to the next frame.
    float mul = 1.0f;

    static TreeFrame at(float fractionalFrame);
};

/// The fade progress that says that there is no fade.
inline constexpr float notFading = 1.1f;

/// The pose that one node of a tree cross-fades from.
struct SavedPose {
    ToomBoomToOrvex::Coordinates currentCoordinate;
    bool hasCoordinates = false;

    void save(const TBData::NodeData& node, const TreeFrame& ui, float fadeProgress);
    /// The node's pose at that frame, faded in from this one.
    ToomBoomToOrvex::Coordinates fadedTo(const TBData::NodeData& node, const TreeFrame& ui,
                                         float fadeProgress) const;
};

/// The clip queue of the two older runtimes, which keep an object for each node.
class TreePlayback : public ITBAnimation {
public:
    static constexpr float FRAME_RATE = cutoutFrameRate;

    int TotalFrameCount() const;
    void addState(CutoutClip state) { insertState(std::move(state), StateCount()); }
    void insertState(CutoutClip state, int index);
    void removeState(int index);

    /// Raises no event, and a cross-fade goes on.
    void clearQueue() override;
    /// Keeps the playing clip, and replaces all behind it. Throws when nothing plays.
    ClipEntry replaceNext(int index) { return replaceNext(index, animAt(index).mode); }
    ClipEntry replaceNext(int index, ClipMode mode);

    ClipEntry currentState() const override;
    bool playsAClip() const override { return !stateQueue_.empty(); }
    int currentStateId() const override { return -1; }
    float Time() const override { return time1_; }
    void setTime(float frames) override { time1_ = frames; }
    bool isVisible() const override { return visible_; }

protected:
    /// Moves the fade and the clip on, leaves the frame in `ui1_` and answers the fade progress.
    float advance(float deltaTime);
    bool testVisibility(Vec3 position);

    TreeFrame ui1_;

private:
    virtual void saveTree(const TreeFrame& ui, float fadeProgress) = 0;
    virtual void dropSavedTree() = 0;

    ClipEntry fadeTo(int index, ClipMode mode, float seconds) override;
    ClipEntry enqueue(int index, ClipMode mode) override;
    void advanceClip(float deltaTime);

    /// Short, and a list rather than a deque, which would ask for memory as it moves along.
    std::vector<ClipEntry> stateQueue_;
    float time1_ = 0.0f;
    float fadeTotalTime_ = 0.0f;
    float fadeTime_ = 0.0f;  ///< Still to run.
    bool visible_ = false;
};

}  // namespace quillon
