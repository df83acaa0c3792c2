#pragma once

#include "engine/animation/animated_component.hpp"
#include "engine/animation/clip.hpp"

namespace engine {

class ClipBinding;
class Renderer;

/// One clip of one ClipPlayer. To drive it by hand, set `speed` to 0 and write `time`: the pose is
/// still shown, and the clip does not end.
class ClipState : public Object {
public:
    ClipState(std::string name, Ref<Clip> clip);
    ~ClipState() override;

    float time = 0.0f;  ///< Seconds into the clip.
    float speed = 1.0f;

    const std::string& name() const { return name_; }
    float length() const { return clip_->length(); }
    bool loops() const { return clip_->loop; }

private:
    friend class ClipNaps;
    friend class ClipPlayer;

    std::string name_;
    Ref<Clip> clip_;
    std::unique_ptr<ClipBinding> binding_;
};

/// Plays named clips on its object, one at a time and on game time. A clip that ends leaves its
/// last pose. Deactivating the object stops it.
///
/// A looping clip that moves only drawings (see ClipBinding::onlyMovesDrawings) keeps its time but
/// is not sampled while no camera is near where it has drawn them in a whole loop; it is shown at
/// that time again before any camera could see the difference.
class ClipPlayer : public AnimatedComponent, public ClipUser {
public:
    static constexpr float defaultFade = 0.3f;

    NamedClips clips;
    std::string defaultClip;         ///< The first one when empty.
    bool playAutomatically = false;  ///< Plays the default clip whenever it is enabled.
    bool unscaledTime = false;

    /// None for an unknown name. An empty name stands for the default clip, here and below.
    Ref<ClipState> state(std::string_view name = {});
    /// Starts the clip from its beginning. An unknown name answers none and changes nothing.
    Ref<ClipState> play(std::string_view name = {});
    Ref<ClipState> crossFade(std::string_view name, float seconds = defaultFade);
    /// Fades to the clip as the present one, and those queued before, come to their end.
    void crossFadeQueued(std::string_view name, float seconds = defaultFade);
    void stop();
    /// Shows the playing clip at its `time` now, rather than later in the frame.
    void sample();

    bool isPlaying() const { return current_ != nullptr; }
    bool isPlaying(std::string_view name) const { return current_ && current_->name() == name; }
    /// Whether the default clip loops.
    bool loops();

    void checkClips() const override;
    static void describe(TypeBuilder<ClipPlayer>& type);

private:
    friend class ClipNaps;

    struct Queued {
        std::string name;
        float fade;
    };

    /// Where the playing clip has drawn, with its object where it was then.
    struct Sight {
        std::vector<Ref<Renderer>> renderers;  ///< Below its object, and its own.
        Mat4 placement{0.0f};
        Vec3 min{infinity};
        Vec3 max{-infinity};
        float secondsSeen = 0.0f;  ///< Of the clip's time.
        /// Round all of it, once a whole loop has been seen; not finite until then.
        Bounds reach{Vec3(infinity), Vec3(infinity)};
        bool gathered = false;

        void restart(const Mat4& from);
    };

    void whenEnabled() override;
    void whenDisabled() override;
    void animate() override;
    void start(ClipState& state, float fade);
    void watch();
    const Mat4& placement() const;
    void see(float clipSeconds);
    /// Whether it was napping, and is shown at its time now.
    bool wake();

    std::vector<std::unique_ptr<ClipState>> states_;
    std::vector<Queued> queue_;
    ClipState* current_ = nullptr;
    bool justStarted_ = false;
    Sight sight_;
    float napTime_ = 0.0f;
    bool watching_ = false;  ///< The playing clip may nap.
    bool napping_ = false;
    bool listed_ = false;
};

}  // namespace engine
