#pragma once

#include "engine/ui/pointer.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Goes straight on to another scene.
class KXSceneSelector : public engine::Component {
public:
    std::string windowsScene;
    std::string defaultScene;

    static void describe(engine::TypeBuilder<KXSceneSelector>& type);

private:
    void whenStarted() override { engine::loadScene(defaultScene); }
};

/// Opens a scene when its UI element is clicked.
class OpenSceneOnInput : public engine::Component, public engine::ui::ClickListener {
public:
    std::string sceneName;

    void whenClicked(engine::ui::PointerEvent&) override { engine::loadScene(sceneName); }

    static void describe(engine::TypeBuilder<OpenSceneOnInput>& type);
};

}  // namespace quillon
