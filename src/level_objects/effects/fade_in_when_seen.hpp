#pragma once

#include "foundation/core.hpp"

namespace quillon {

class NVAnimatableColor;

/// Fades a colour in each time its object comes into view, and optionally out again.
class KXFadeinOnBecomeVisible : public engine::Component {
public:
    float fadeTime = 0.25f;
    float fadeOutStartTime = -1.0f;  ///< From the start of the fade-in; negative for never.
    Ref<NVAnimatableColor> colorChange;

    /// Answers whether there is more to come.
    bool updateColor();

    static void describe(engine::TypeBuilder<KXFadeinOnBecomeVisible>& type);

private:
    enum class State { fadingIn, shown, fadingOut, gone };

    void whenCreated() override;
    void whenBecameVisible() override;
    void whenBecameInvisible() override { setEnabled(false); }
    void eachFrame() override { setEnabled(updateColor()); }

    State state_ = State::fadingIn;
    float time_ = 0.0f;  ///< When the present fade began.
    float initialAlpha_ = 0.0f;
};

}  // namespace quillon
