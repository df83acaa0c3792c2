#pragma once

#include <vector>

#include "foundation/core.hpp"
#include "logic/blocks/manual_trigger_arrow.hpp"

namespace quillon {

class Button4;

/// The options of a lever, offered while the hero stands at it.
class IActionMenu {
public:
    using OptionCallback = Callback<void(int option)>;

    virtual void showOptions() = 0;
    virtual void hideOptions() = 0;

protected:
    ~IActionMenu() = default;
};

/// For touch: buttons that fan out above the lever.
class KXActionMenu : public engine::Component, public IActionMenu {
public:
    static constexpr float ANIM_TIME = 0.3f;
    static constexpr float ITEM_WIDTH = 1.3f;
    static constexpr float ITEM_Y_OFFSET = 1.8f;

    static Ref<KXActionMenu> construct(engine::Transform& at, OptionCallback itemPressed,
                                       OptionCallback itemReleased,
                                       const std::vector<Ref<engine::Transform>>& optionIcons);

    void showOptions() override;
    /// An option that is being held is reported as released.
    void hideOptions() override;
    const std::vector<Ref<Button4>>& options() const { return options_; }

private:
    enum class State { showing, hiding };

    void eachFrame() override;

    void addOption(engine::Transform& icon);
    void turnTo(State state);
    void layOut(float progress, float pulse = 1) const;
    void setOptionsActive(bool active) const;

    std::vector<Ref<Button4>> options_;
    State state_ = State::hiding;
    float time_ = -1;  ///< Left of the animation. At rest it keeps falling, and drives the pulse.
    float defaultScl_ = 1;
    OptionCallback itemPressed_;
    OptionCallback itemReleased_;
};

/// For the joypad scheme: buttons of the on-screen joypad.
class KXHudActionMenu : public engine::Component, public IActionMenu {
public:
    static Ref<KXHudActionMenu> construct(engine::Transform& at, OptionCallback itemPressed,
                                          OptionCallback itemReleased,
                                          const std::vector<ManuelTriggerArrow>& optionIcons);

    void showOptions() override;
    void hideOptions() override;

private:
    std::vector<ManuelTriggerArrow> icons_;
    OptionCallback itemPressed_;
    OptionCallback itemReleased_;
};

}  // namespace quillon
