/*
 * Checks that a renderer counts as visible exactly while some camera sees its box, and that its
 * components hear of each change once. CullingTest moves a camera past one lone object, with and
 * without a display. CullingIndexTest holds sixty squares against a plain look at every camera
 * while a list of changes builds up. Frames are run between a change and the reading of its
 * outcome, save where deactivating must show at once. Shorter cases at the end cover the camera's
 * projection, the choice of main camera and a renderer's own copies.
 */
#include "engine/render/culling.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

/// Counts what it hears, and is never enabled.
struct Watcher : Component {
    int shown = 0;
    int hidden = 0;

    // Disabled from the start, so the counts also show that visibility reaches a component which
    // is not enabled.
    void whenCreated() override { setEnabled(false); }
    void whenBecameVisible() override { ++shown; }
    void whenBecameInvisible() override { ++hidden; }
};

class CullingTest : public RenderTest, public testing::WithParamInterface<Display> {
protected:
    // Runs before SetUp, so the display is settled by the time the base class's SetUp starts.
    CullingTest() { options.display = GetParam(); }

    void SetUp() override {
        RenderTest::SetUp();
        camera->orthographic = false;
        sleeper = addSquare({30, 0, 0}, {});
        // With no vertices left, the bounds set by hand alone say where it is: two units across
        // about x = 30, so from 29 to 31.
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
    // The screen is twice as wide as high, and ten units off the view reaches 11.55 to either
    // side. From 17 that ends at 28.55, short of the box's edge at 29; from 18 it ends at 29.55,
    // past it.
    lookAt(17);
    EXPECT_FALSE(sleeper->isVisible());
    lookAt(18);
    EXPECT_TRUE(sleeper->isVisible());
    EXPECT_EQ(watcher->shown, 1);

    // Only bit 1 is set, which leaves out layer 0, where the square is: the mask must hide it
    // though nothing has moved.
    camera->cullingMask = 2;
    runFrames();
    EXPECT_FALSE(sleeper->isVisible());
    EXPECT_EQ(watcher->hidden, 1);
}

TEST_P(CullingTest, AnyCameraKeepsItAwake) {
    const auto second = spawn<Camera>("{position: [30, 0, -10], components: [Camera: {order: 1}]}");
    // From 0 the first camera sees no further than 11.55, so the second alone holds it. Before
    // that one goes, the first has come to 30, so no change may be reported.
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
    // Read with no frame in between: the flag must drop at once.
    EXPECT_FALSE(sleeper->isVisible());
    sleeper->object().setActive(true);
    runFrames();
    EXPECT_EQ(watcher->shown, 2);

    sleeper->object().setActive(false);
    lookAt(0);
    sleeper->object().setActive(true);
    runFrames();
    // Two deactivations lie behind this count of one, so they go unreported; the one call comes
    // from waking out of view.
    EXPECT_EQ(watcher->hidden, 1);
}

/// A long row of squares, most of them far from the camera, checked against every camera one by
/// one after each change that could leave a kept box out of date.
class CullingIndexTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera->orthographic = false;
        for (int i = 0; i < 60; ++i) {
            squares.push_back(addSquare({i * 7.0f - 100.0f, (i % 5) - 2.0f, (i % 7) * 3.0f}, {}));
        }
        runFrames(12);
        EXPECT_GT(shared<Culling>().settledCount(), 50);
    }

    /// Which squares a plain look at every camera sees.
    std::vector<bool> seenByEveryCamera() const {
        std::vector<bool> seen;
        for (const Ref<MeshRenderer>& square : squares) {
            const Bounds bounds = square->bounds();
            seen.push_back(std::ranges::any_of(Camera::all(), [&](const Ref<Camera>& view) {
                return square->isRunning() &&
                       view->cullingMask.contains(square->object().layer()) &&
                       view->frustum().touches(bounds);
            }));
        }
        return seen;
    }

    std::vector<bool> seenByCulling() const {
        std::vector<bool> seen;
        for (const Ref<MeshRenderer>& square : squares) {
            seen.push_back(square->isVisible());
        }
        return seen;
    }

    std::vector<Ref<MeshRenderer>> squares;
};

TEST_F(CullingIndexTest, SeesWhatEveryCameraSeesWhateverChanges) {
    const auto wide = squareMesh({});
    // Given to square 10, at x = -30, this spans -230 to 170 and so reaches the camera at 140.
    // Once its first corner goes to 1000, the vertices start at 170, beyond the 161.9 seen at that
    // square's depth of 19.
    wide->setVertices({{-200, -1, 0}, {200, -1, 0}, {200, 1, 0}});
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"still", [] {}},
        {"the camera goes along",
         [&] {
             camera->transform().setPosition({140, 0, -10});
         }},
        {"one comes into view",
         [&] {
             squares[3]->transform().setPosition({141, 0, 0});
         }},
        {"its parent takes one along",
         [&] {
             squares[5]->transform().setParent(&squares[50]->transform());
             // Only the parent moves here; the child's box must follow though its own transform is
             // not touched again.
             squares[50]->transform().setPosition({139, 1, 0});
         }},
        {"a larger mesh", [&] { squares[10]->mesh = wide; }},
        {"its vertices", [&] { wide->editVertices()[0].x = 1000; }},
        {"bounds by hand",
         [&] {
             squares[20]->mesh->setBounds({{240, 0, -100}, {2, 2, 0}});
         }},
        {"back to the vertices", [&] { squares[20]->mesh->recalculateBounds(); }},
        {"a layer out of sight", [&] { squares[55]->object().setLayer(5); }},
        {"the camera looks away",
         [&] {
             camera->cullingMask = ~(1 << 5);
             camera->transform().setPosition({-100, 0, -10});
         }},
        {"a second camera",
         [&] { spawn<Camera>("{position: [60, 0, -20], components: [Camera]}"); }},
        {"one flung far off",
         [&] {
             // Floats lie 2048 apart at this distance, so a corner one unit from the centre rounds
             // back to the centre.
             squares[25]->transform().setPosition({3e10f, 0, 0});
         }},
        {"and the camera after it",
         [&] {
             camera->transform().setPosition({3e10f, 0, -10});
         }},
        {"one goes off", [&] { squares[15]->setEnabled(false); }},
        {"and on again, elsewhere",
         [&] {
             // Moved while disabled, so the box from before must not be used again on waking.
             squares[15]->transform().setPosition({60, 0, 0});
             squares[15]->setEnabled(true);
         }},
    };
    for (const auto& [change, make] : changes) {
        make();
        // Frame 0 allows no lag after a change; the later ones catch a box that goes wrong as
        // things settle again.
        for (int frame = 0; frame < 10; ++frame) {
            runFrames();
            ASSERT_EQ(seenByCulling(), seenByEveryCamera()) << change << ", frame " << frame;
        }
    }
    // Were few squares settled, the comparison above would say little about kept boxes.
    EXPECT_GT(shared<Culling>().settledCount(), 50);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGl, CullingTest,
                         testing::Values(Display::None, Display::Offscreen));

using CameraTest = RenderTest;

TEST_F(CameraTest, ScreenPointsAndRaysAgreeWithTheProjection) {
    camera->orthographic = false;
    // The upper right corner of a 200 by 100 screen, at depth 10: 10 tan 30° is 5.7735 up, and
    // twice that across.
    EXPECT_THAT(camera->screenToWorld({200, 100, 10}), IsNear(Vec3(11.547f, 5.7735f, 0), 0.001f));

    camera->viewport = {0.25f, 0, 0.5f, 1};
    camera->transform().setEulerAngles({0, 10, 30});
    const Vec3 point(2, 1, 3);
    const Vec3 onScreen = camera->worldToScreen(point);
    EXPECT_THAT(camera->screenToWorld(onScreen), IsNear(point, 0.001f));
    const Ray ray = camera->screenPointToRay(onScreen);
    // Lands on the point only if the ray passes through it and has a direction of unit length.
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
