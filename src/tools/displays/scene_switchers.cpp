#include "tools/displays/scene_switchers.hpp"

namespace quillon {

void KXSceneSelector::describe(engine::TypeBuilder<KXSceneSelector>& type) {
    type.field("windowsScene", &KXSceneSelector::windowsScene)
        .field("defaultScene", &KXSceneSelector::defaultScene);
}
ENGINE_REGISTER(KXSceneSelector);

void OpenSceneOnInput::describe(engine::TypeBuilder<OpenSceneOnInput>& type) {
    type.field("sceneName", &OpenSceneOnInput::sceneName);
}
ENGINE_REGISTER(OpenSceneOnInput);

}  // namespace quillon
