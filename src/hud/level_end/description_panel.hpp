#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A bubble that explains whatever was tapped.
class KXUIDescriptionPanel : public engine::Component {
public:
    Ref<engine::ui::Text> text;
    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;  ///< Must end by calling `reflectionCloseEnd`.
    Ref<engine::SceneObject> akObject;
    engine::audio::Id akDescriptionOpen;
    engine::audio::Id akDescriptionClose;

    /// Closes instead when it is already open for that sender.
    void showTutorial(Vec3 position, engine::Object& sender, const std::string& hint, bool useWrap);
    void hide();
    void hideImediate() { object().setActive(false); }
    bool displaying() const { return object().activeSelf(); }
    void reflectionCloseEnd() { hideImediate(); }

    static void describe(engine::TypeBuilder<KXUIDescriptionPanel>& type);

private:
    void whenCreated() override { hideImediate(); }

    Ref<engine::Object> displayingObject_;
};

}  // namespace quillon
