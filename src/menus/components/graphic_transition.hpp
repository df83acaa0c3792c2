#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Switches a graphic between numbered looks, on unscaled time.
class UIGraphicTransition : public engine::Component {
public:
    enum class TransitionType { None, ColorTint, SpriteSwap };

    struct State {
        Ref<engine::Component> animation;  ///< Optional; restarted on entering, stopped on leaving.
        Color color = Color::white();
        Ref<engine::Sprite> sprite;
        NVActionManager::Handle action;

        void setActive(bool active, Ref<engine::ui::Graphic> graphic, NVActionManager& actions,
                       TransitionType transition, bool silent);
        static void describe(engine::TypeBuilder<State>& type);
    };

    Ref<engine::ui::Graphic> graphic;
    std::vector<State> states;
    TransitionType transition = TransitionType::None;

    /// -1 until it starts or is set.
    int state() const { return state_; }
    /// A silent change leaves the states' animations alone.
    void setState(int index, bool silent = false);
    State& current() { return states.at(state_); }

    static void describe(engine::TypeBuilder<UIGraphicTransition>& type);

private:
    void whenStarted() override;
    void eachFrame() override;
    void activate(State& look, bool active, bool silent);

    NVActionManager actionManager_;
    int state_ = -1;
};

}  // namespace quillon
