/*
 * Declares a segmented bar whose look comes from clips set by hand and whose visibility runs
 * through four states. The settings describe how to build the row, and the segments are made from
 * them on demand.
 */
#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A progress bar of segments, each of which fills by a clip.
class KXLoadingBar : public engine::Component {
public:
    enum class State { disabled, enabling, enabled, disabling };

    /// One segment, whose clip is moved by hand.
    struct Node {
        Ref<engine::ClipPlayer> anim;
        // Null until play() has chosen a clip. Length and progress both go through it.
        Ref<engine::ClipState> state;

        void play(std::string_view clip);
        float curretAnimDuration() const;
        void setAnimProgress(float fraction);
    };

    // The pattern that is copied once for each segment.
    Ref<engine::ClipPlayer> imageRes;
    std::string openAnim;
    std::string closeAnim;
    std::string progressAnim;
    // A change takes effect at the next ensureConstruction(), which compares it with the segments
    // built.
    int imageCount = 10;
    float imageWidth = 1.0f;
    // Building the bar clears all children of this transform first, so it should hold nothing
    // else.
    Ref<engine::Transform> imagesParent;
    std::vector<Node> renderers;

    State state() const { return state_; }
    float Progress() const { return progress_; }
    void setProgress(float progress);
    using Component::setEnabled;
    /// Shows or hides the bar.
    void setEnabled(bool shown, bool animation);
    void refreshBar();
    void ensureConstruction();
    void constructBar();
    void playAll(std::string_view clip);
    void setAllProgresses(float fraction);

    static void describe(engine::TypeBuilder<KXLoadingBar>& type);

private:
    void eachFrame() override;
    void show(bool animation);
    void hide(bool animation);
    void animateAll(std::string_view clip, Callback<> onFinish);

    NVActionManager actionManager_;
    State state_ = State::disabled;
    // Kept while the bar is hidden.
    float progress_ = 0.0f;
};

}  // namespace quillon
