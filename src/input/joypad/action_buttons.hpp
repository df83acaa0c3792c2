#pragma once

#include <vector>

#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"

namespace quillon {

class UIRatingBar;
struct ManuelTriggerArrow;

/// The buttons for the lever that the hero stands at. The two action keys press the first two.
class KXHudButtons : public engine::Component {
public:
    Ref<UIRatingBar> buttonBar;

    /// The callbacks get the index of the button.
    void showButtons(const std::vector<ManuelTriggerArrow>& icons, Callback<void(int)> onPress,
                     Callback<void(int)> onRelease);
    void hideOptions();
    /// Ignored until the buttons have faded in.
    void buttonClicked(int index) const;
    /// Always passed on, so that no lever stays held.
    void buttonReleased(int index) const { releaseAction_(index); }

    static void describe(engine::TypeBuilder<KXHudButtons>& type);

private:
    void whenEnabled() override;
    void whenDisabled() override;
    void eachFrame() override;

    std::vector<Ref<engine::ui::Graphic>> graphics() const;
    void setUpButton(int index, const ManuelTriggerArrow& icon);
    void setAlpha(float alpha);
    void fade(Callback<void(float)> step, Callback<> onFinish);

    NVActionManager action_;
    bool usable_ = false;
    Callback<void(int)> releaseAction_;
    Callback<void(int)> pressAction_;
    KXInput input_;
};

}  // namespace quillon
