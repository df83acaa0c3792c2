#pragma once

#include "level_objects/effects/effect_part.hpp"

namespace quillon {

class ITBAnimation;
class WaitSec;

/// Plays the default clip of a clip player.
class NVFEAnimation : public NVFEComponent {
public:
    bool returnVisibleIfPlaying = false;
    Ref<engine::ClipPlayer> anim;

    bool isLoop() override;
    void Play() override;
    void Stop() override;
    void Pause() override { Stop(); }
    bool isVisible() override;
    Color color() override { return {}; }

    static void describe(engine::TypeBuilder<NVFEAnimation>& type);
};

/// Starts an animator: at a named state, or else by its trigger "Play".
class NVFEAnimator : public NVFEComponent {
public:
    Ref<engine::Animator> anim;
    bool becomeVisibleIfEnabled = false;
    std::string stateName;

    void Play() override;
    void Pause() override;
    bool isVisible() override;
    Color color() override { return {}; }

    static void describe(engine::TypeBuilder<NVFEAnimator>& type);
};

/// Plays clips of a cut-out animation, after a delay.
class NVFEToonBoom : public NVFEComponent {
public:
    enum class Mode { Random, Ordered };

    Mode mode = Mode::Random;
    Ref<ITBAnimation> _anim;
    float delay = 0.0f;
    std::vector<int> animID;  ///< When empty, Random picks among all clips.
    float animSpeed = 0.5f;

    bool isLoop() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    bool isVisible() override;
    Color color() override;
    void setColor(Color color) override;

    static void describe(engine::TypeBuilder<NVFEToonBoom>& type);

private:
    void whenDestroyed() override { cancelDelayedStart(); }

    void startClips();
    void cancelDelayedStart();
    void setAnimationEnabled(bool on) const;

    std::shared_ptr<WaitSec> action_;
};

}  // namespace quillon
