#pragma once

#include <set>

#include "engine/animation/animated_component.hpp"
#include "engine/animation/clip.hpp"

namespace engine {

class ClipBinding;

/// A state machine of clips, moved on by named triggers and flags. It starts in its first state.
/// Disabling it freezes the pose; deactivating its object also sends it back to the start.
class Animator : public AnimatedComponent, public ClipUser {
public:
    struct Transition {
        std::string parameter;
        bool negated = false;
        std::string target;
    };

    /// Authored as a map from a parameter, or "not " and one, to a state.
    struct Transitions : std::vector<Transition> {
        void readFrom(const Node& node, Reader& reader);
    };

    struct State {
        std::string name;
        Ref<Clip> clip;
        float speed = 1.0f;
        float fade = 0.0f;  ///< Seconds of cross-fade when a transition leads here.
        std::string next;   ///< Where it goes when the clip has played through.
        Transitions when;

        static void describe(TypeBuilder<State>& type);
    };

    struct States : std::vector<State> {
        void readFrom(const Node& node, Reader& reader);
    };

    Animator();
    ~Animator() override;

    States states;
    Transitions when;  ///< From any state.
    float speed = 1.0f;
    bool unscaledTime = false;

    /// Stands for a state's name. Never -1.
    static int hashOf(std::string_view name);

    /// Enters the state at once, at a fraction of its length. An unknown one is logged.
    void play(std::string_view state, float progress = 0.0f);
    void play(int stateHash, float progress = 0.0f);
    void crossFade(std::string_view state, float seconds);
    /// Back to the first state, with nothing set.
    void restart();

    /// It stays set until a transition uses it.
    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    bool isInState(std::string_view state) const;
    /// Seconds of the present state's clip at the state's own speed; 0 without a clip.
    float stateLength() const;
    /// The present state has a clip.
    bool showsClip() const;
    /// Its object is active.
    bool isInitialized() const { return object().isActive(); }

    void checkClips() const override;
    static void describe(TypeBuilder<Animator>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;
    void animate() override;

    void enter(int index, float progress, float fade);
    void moveOnTo(std::string_view state);
    void reset();
    bool follow(const Transitions& transitions);
    int indexOf(std::string_view state) const;
    void playFromStart(std::string_view state) { play(state); }

    std::vector<std::unique_ptr<ClipBinding>> bindings_;
    std::set<std::string, std::less<>> triggers_;
    std::set<std::string, std::less<>> flags_;
    int current_ = -1;
    int entries_ = 0;  ///< Tells whether an event has moved it on.
    float time_ = 0.0f;
};

}  // namespace engine
