#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/collections/constant_indexed_list.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

namespace Norvak {

/// Numbered ways to play the clips of a clip player. It can run their time itself, and so also
/// while the game is paused.
class AnimationExtesion : public engine::Component {
public:
    struct AnimationState {
        /// The part of the clip that plays, as fractions of it, and how long that takes.
        struct Stretch {
            float start;
            float end;
            float seconds;
        };

        std::string name;
        std::string animName;
        float speed = 1.0f;             ///< Negative plays backward.
        float startPlace = -1.0f;       ///< A fraction of the clip; negative for none.
        float crossFadeLength = -1.0f;  ///< Seconds; 0 or less cuts.

        bool hasStartPlace() const { return startPlace >= 0.0f; }
        const std::string& ToString() const { return name.empty() ? animName : name; }
        Stretch stretch(engine::ClipPlayer& player) const;
        /// None when there is no such clip.
        Ref<engine::ClipState> play(AnimationExtesion& owner) const;

        static void describe(engine::TypeBuilder<AnimationState>& type);
    };

    Ref<engine::ClipPlayer> anim;
    ConstantIndexedList<AnimationState> states;
    int togglePositive = 0;
    int toggleNegative = 0;
    bool updateAnimation = false;  ///< Runs the clips' time itself.
    bool useUnscaledTime = false;

    Ref<engine::ClipState> reflectionPlayState(int id) { return states[id].play(*this); }
    void reflectionPlayForToggle(bool on) {
        reflectionPlayState(on ? togglePositive : toggleNegative);
    }
    /// Seconds.
    float getLength(int id) const { return states[id].stretch(*anim).seconds; }

    static void describe(engine::TypeBuilder<AnimationExtesion>& type);

private:
    void eachFrame() override;

    NVActionManager actionManager_;
};

}  // namespace Norvak

/// A block's node whose port n plays state n, and answers how long that takes.
class KXOrvexAnimationComponent : public KXMapComponent {
public:
    static constexpr int MAX_ANIM_COUNT = 1024;

    Ref<Norvak::AnimationExtesion> anim;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXOrvexAnimationComponent>& type);
};

}  // namespace quillon
