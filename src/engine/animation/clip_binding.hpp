#pragma once

#include "engine/animation/clip.hpp"
#include "engine/data/property_path.hpp"

namespace engine {

/// A clip tied to the fields of one tree of objects. What it cannot find is logged and left out.
class ClipBinding {
public:
    ClipBinding(Ref<Clip> clip, SceneObject& root);

    /// Readies it to play from `time`. Over `fade` seconds the fields pass from what they hold now
    /// to the clip.
    void begin(float fade, float time = 0.0f);
    void advanceFade(float seconds) { fadeElapsed_ += seconds; }
    bool isFading() const { return fadeElapsed_ < fade_; }
    /// Shows the clip at that time, which wraps in a looping clip.
    void sample(float time);
    void sampleUnwrapped(float time);
    /// Calls the events that lie after the time last given, up to and with this one.
    void fireEventsUpTo(float time, bool loop);
    /// True when it has no events and moves only objects that hold nothing but renderers and clip
    /// players, as do those below them: then what it shows is the whole of what it does, and a
    /// pose is the same whenever it is sampled.
    bool onlyMovesDrawings() const { return onlyMovesDrawings_; }
    /// Whether it moves the object it was bound to, not only those below.
    bool movesRoot() const { return movesRoot_; }

private:
    struct BoundTrack {
        const Clip::Track* track;
        PropertyPath path;
        bool isAngle = false;
        std::array<float, 4> fadeFrom{};
        const Clip::Key* shownLiteral = nullptr;
    };

    struct BoundCall {
        Clip::Call call;
        Ref<Object> target;
    };

    void bindTrack(const Clip::Track& track, SceneObject& root);
    void bindCall(const Clip::Call& call, SceneObject& root);
    void apply(BoundTrack& bound, float time) const;

    Ref<Clip> clip_;
    std::vector<BoundTrack> tracks_;
    std::vector<BoundCall> calls_;
    float eventsFiredTo_ = 0.0f;
    float fade_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool onlyMovesDrawings_ = true;
    bool movesRoot_ = false;
};

}  // namespace engine
