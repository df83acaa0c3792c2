#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXLoadingBar;

/// The curtain: closes over the game, holds it still while a caller works frame by frame, and
/// opens.
class KXMenuLoading : public engine::Component {
public:
    static constexpr bool ENABLE_LOADING_BAR = false;
    /// The bits of a scheme's index.
    static constexpr int silentScheme = 1;
    static constexpr int videoScheme = 2;

    enum class State { disabled, waitingToLoad, loading, afterLoading, preloading };

    /// One way of closing and opening.
    struct LoadingScheme {
        std::string animIn;  ///< The animator's state.
        engine::audio::Id akIn;
        engine::audio::Id akOut;
        int animInHash = 0;

        void prepare();
        static void describe(engine::TypeBuilder<LoadingScheme>& type);
    };

    struct LoadingProgress {
        /// Asked once a frame, with the frames since the curtain closed. None is finished at once.
        Callback<bool(int)> isFinished;
    };

    struct AkEventPair {
        engine::audio::Id in;
        engine::audio::Id out;
    };

    Ref<engine::Animator> anim;
    Ref<KXLoadingBar> loadingBar;
    float loadDelay = 0.0f;  ///< Game seconds into the animation at which it is closed.
    float totalTime = 0.0f;
    std::vector<LoadingScheme> schemes;

    static Ref<KXMenuLoading> shared();
    static void setShared(Ref<KXMenuLoading> curtain);

    State state() const { return state_; }
    /// It is on screen: closing, closed or opening.
    bool isOpen() const { return state_ != State::disabled; }
    /// Runs `action` behind the curtain once `progress` is finished. Refused while it is on screen.
    bool load(Callback<> action, LoadingProgress progress = {}, int scheme = 0);
    /// Runs `action` now, or else when the curtain has gone.
    void waitIfLoading(Callback<> action);
    void updateBarProgress(float progress);

    float currentTime() const { return engine::time::now(); }
    float loadingTime() const { return engine::time::stepLength * 3.5f; }
    bool playTimeReached() const { return time_ >= loadDelay; }
    void playAkEvent(engine::audio::Id event);
    static void _testPrint(const Value& value);

    static void describe(engine::TypeBuilder<KXMenuLoading>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void holdClosed();
    void pollProgress();
    void startOpening();
    void finish();

    float time_ = 0.0f;  ///< The game time at which the present wait ends.
    int updateCount_ = 0;
    State state_ = State::disabled;
    Callback<> load_;
    int selectedAkEvent_ = 0;
    std::vector<Callback<>> endingListeners_;
    LoadingProgress loadingProgress_;
};

/// The spinner in a corner that shows while the saves are still loading.
class KXCornerLoading : public engine::Component {
public:
    Ref<engine::ClipPlayer> anim;

    static Ref<KXCornerLoading> Shared();
    /// Whether it shows.
    bool Enabled() const { return object().activeSelf(); }
    void setShown(bool shown) { object().setActive(shown); }

    static void describe(engine::TypeBuilder<KXCornerLoading>& type);

private:
    void whenCreated() override;
};

}  // namespace quillon
