#pragma once

#include "engine/audio/sound_id.hpp"
#include "input/touch/button.hpp"

namespace quillon {

class AKBasicGameObj;

/// The bubble that explains a badge of the detail panel. Pressing it closes it.
class KXDetailStoneTutorial : public Button4 {
public:
    Ref<engine::TextMesh> text;
    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;  ///< Must end by calling `reflectionCloseEnd`.
    engine::audio::Id akDescriptionOpen;
    engine::audio::Id akDescriptionClose;
    Ref<AKBasicGameObj> soundObject;
    float textAreaWidth = 2.0f;  ///< In the text's local units.

    bool displaying() const { return object().activeSelf(); }
    /// Opens beside `badge`, or closes if it is already open there. Without `useWrap` the text is
    /// shrunk to fit.
    void showTutorial(engine::Collider& badge, const std::string& hint, bool useWrap);
    void hide();
    void hideImmediate() { object().setActive(false); }
    void reflectionOpenEnd() {}
    void reflectionCloseEnd() { hideImmediate(); }

    bool cursorDown(const ButtonEventArgs& args) override;

    static void describe(engine::TypeBuilder<KXDetailStoneTutorial>& type);

private:
    void fitText(const std::string& hint, bool useWrap);

    Ref<engine::Collider> displayingObject_;
    std::optional<Vec3> originalScale_;
};

}  // namespace quillon
