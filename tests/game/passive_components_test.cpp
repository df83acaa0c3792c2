#include "support/engine_test.hpp"

namespace quillon {
namespace {

using PassiveComponentsTest = EngineTest;

// No level needs these, and they add no behaviour of their own; content must still be able to name
// them.
TEST_F(PassiveComponentsTest, CanBeAuthoredAndCopied) {
    const auto object = spawn(R"(
        components:
          - BookVisuals.BookTextMesh: {text: Once upon a time}
          - Norvak.Native.MacNativeMessageListener
          - TBNodeFollowerPhysics2D: {nodeName: hand}
        children:
          - active: false
            components: [TBCharacterControllerForInterpolatedBodies: {walkForce: 40}])");
    runFrames(2);
    EXPECT_EQ(object->allComponents().size(), 3u);
    EXPECT_EQ(object->transform().child(0).object().allComponents().size(), 1u);
}

}  // namespace
}  // namespace quillon
