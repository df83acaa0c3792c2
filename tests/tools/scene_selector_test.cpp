/*
 * Checks that a scene selector opens its default scene within two frames; the `other` scene is
 * never written, so only `plain` can supply `arrived`.
 */
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using SceneSelectorTest = EngineTest;

TEST_F(SceneSelectorTest, OpensTheDefaultSceneAtItsFirstFrame) {
    writeContent("Scenes/plain.yaml", "children: [name: arrived]");
    spawn("components: [KXSceneSelector: {defaultScene: plain, windowsScene: other}]");
    runFrames(2);
    EXPECT_TRUE(engine::findObject("arrived"));
}

}  // namespace
}  // namespace quillon
