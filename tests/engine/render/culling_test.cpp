#include "render_test.hpp"

namespace engine {
namespace {

/// Counts what it hears, and is never enabled.
struct Watcher : Component {
    int shown = 0;
    int hidden = 0;

    void whenCreated() override { setEnabled(false); }
    void whenBecameVisible() override { ++shown; }
    void whenBecameInvisible() override { ++hidden; }
};

class CullingTest : public RenderTest, public testing::WithParamInterface<Display> {
protected:
    CullingTest() { options.display = GetParam(); }

    void SetUp() override {
        RenderTest::SetUp();
        camera->orthographic = false;
        sleeper = addSquare({30, 0, 0}, {});
        sleeper->mesh->clear();
        sleeper->mesh->setBounds({{}, {2, 2, 0}});
        watcher = sleeper->addComponent<Watcher>();
    }

    void lookAt(float x) {
        camera->transform().setPosition2D({x, 0});
        runFrames(2);
    }

    Ref<MeshRenderer> sleeper;
    Ref<Watcher> watcher;
};

TEST_P(CullingTest, AnEmptyMeshWakesAndSleepsByItsBounds) {
    lookAt(17);
    EXPECT_FALSE(sleeper->isVisible());
    lookAt(18);
    EXPECT_TRUE(sleeper->isVisible());
    EXPECT_EQ(watcher->shown, 1);

    camera->cullingMask = 2;
    runFrames();
    EXPECT_FALSE(sleeper->isVisible());
    EXPECT_EQ(watcher->hidden, 1);
}

TEST_P(CullingTest, AnyCameraKeepsItAwake) {
    const auto second = spawn<Camera>("{position: [30, 0, -10], components: [Camera: {order: 1}]}");
    lookAt(0);
    EXPECT_TRUE(sleeper->isVisible());
    lookAt(30);
    second->setEnabled(false);
    runFrames();
    EXPECT_EQ(std::pair(watcher->shown, watcher->hidden), std::pair(1, 0));
}

TEST_P(CullingTest, AnObjectThatWasInactiveLearnsHowThingsStand) {
    lookAt(30);
    sleeper->object().setActive(false);
    EXPECT_FALSE(sleeper->isVisible());
    sleeper->object().setActive(true);
    runFrames();
    EXPECT_EQ(watcher->shown, 2);

    sleeper->object().setActive(false);
    lookAt(0);
    sleeper->object().setActive(true);
    runFrames();
    EXPECT_EQ(watcher->hidden, 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGl, CullingTest,
                         testing::Values(Display::None, Display::Offscreen));

using CameraTest = RenderTest;

TEST_F(CameraTest, ScreenPointsAndRaysAgreeWithTheProjection) {
    camera->orthographic = false;
    EXPECT_THAT(camera->screenToWorld({200, 100, 10}), IsNear(Vec3(11.547f, 5.7735f, 0), 0.001f));

    camera->viewport = {0.25f, 0, 0.5f, 1};
    camera->transform().setEulerAngles({0, 10, 30});
    const Vec3 point(2, 1, 3);
    const Vec3 onScreen = camera->worldToScreen(point);
    EXPECT_THAT(camera->screenToWorld(onScreen), IsNear(point, 0.001f));
    const Ray ray = camera->screenPointToRay(onScreen);
    EXPECT_THAT(ray.at(glm::distance(ray.origin, point)), IsNear(point, 0.001f));
}

TEST_F(CameraTest, TheTaggedOneIsMain) {
    EXPECT_EQ(Camera::main(), camera);
    const auto tagged = spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    EXPECT_EQ(Camera::main(), tagged);
}

using RendererTest = RenderTest;

TEST_F(RendererTest, OwnCopiesAreMadeOnceAndLeaveTheSharedOnesAlone) {
    const auto first = addSquare({}, Color::white());
    const auto second = instantiate(first);
    second->ownMaterial()->setRenderQueue(3100);
    second->ownMesh()->fillColors(Color::black());

    EXPECT_EQ(second->ownMaterial()->renderQueue(), 3100);
    EXPECT_EQ(first->sharedMaterial()->renderQueue(), 3000);
    EXPECT_EQ(second->ownMesh()->colors.at(3), Color::black());
    EXPECT_EQ(first->mesh->colors.at(3), Color::white());
}

}  // namespace
}  // namespace engine
