#pragma once

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "support/engine_test.hpp"

namespace quillon {

/// A camera, and "/figure": 20 frames of a `body` whose x is the frame's number, and which carries
/// an `arm` behind it that shows drawing "a", and from frame 10 drawing "b".
class CutoutTest : public EngineTest {
protected:
    enum Clip { firstHalf, secondHalf, looping, still };

    void SetUp() override;

    /// The XML of the figure, with its arm called something else if need be.
    static std::string figureScene(const std::string& armName = "arm");
    /// Spawns the components on one object, and runs until the camera has seen it.
    Ref<engine::SceneObject> show(const std::string& components);
    static float bodyX(TBAnimation& animation) { return animation.findNode("body")->mat[3].x; }
    void lookAway(bool away);

    Ref<engine::Camera> camera;
    Ref<Norvak::SpriteSheet> sheet;
    Ref<TBAnimData> figure;
};

}  // namespace quillon
