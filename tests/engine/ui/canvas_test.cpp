/*
 * Works a canvas with simulated pointers, keys and screen sizes, and checks its layout, hits,
 * masking, rebuilding and nesting against values and drawn pixels. SetUp spawns a camera and the
 * shared screen, whose parts the tests reach by path through at(). Injected input is taken up by
 * the frames run after it, so the tests run frames between acting and checking.
 */
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "support/engine_test.hpp"
#include "support/pointer_input.hpp"

namespace engine::ui {
namespace {

namespace inject = input::inject;

// The two visible rows are 200 high each in a view of 200, and the inactive one takes no room, so
// the list has 200 units to scroll.
constexpr const char* screenYaml = R"(
components: [ui.Canvas, ui.CanvasScaler]
children:
  - id: button
    position: [-100, -50]
    components: [{ui.Box: {anchor: TopRight, size: [120, 60]}}, ui.Image, ui.Button]
  - id: slider
    position: [0, 60]
    components:
      - ui.Box: {anchor: Bottom, size: [400, 40]}
      - ui.Image
      - ui.Slider: {handle: handle, maxValue: 10}
    children: [{id: handle, components: [{ui.Box: {size: [20, 40]}}]}]
  - id: list
    components: [{ui.Box: {size: [200, 200]}}, ui.Mask, {ui.ScrollView: {content: rows}}]
    children:
      - id: rows
        components: [{ui.Box: {anchor: FillTop}}, {ui.VerticalLayout: {fitsHeight: true}}]
        children:
          - {id: first, components: [{ui.Box: {size: [200, 200]}}, ui.Image, ui.Button]}
          - {id: hidden, active: false, components: [{ui.Box: {size: [200, 200]}}]}
          - id: second
            components: [{ui.Box: {size: [200, 200]}}, {ui.Image: {color: "#FF0000"}}, ui.Button]
)";

class CanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Placed off the origin and turned, so the tests also cover a canvas that has to follow
        // its camera.
        camera = spawn<Camera>("{position: [300, 40, -10], rotation: 20, components: [Camera]}");
        canvas = spawn<Canvas>(screenYaml);
        runFrames();
    }

    template <class T>
    T& at(std::string_view path) {
        // The path must exist and its object must carry a T, since both results are followed
        // without a check.
        return *canvas->transform().find(path)->component<T>();
    }

    // The press gets frames of its own before the pointer moves, while the move and the release
    // are injected together.
    void drag(Vec2 from, Vec2 to) {
        pressAt(from);
        runFrames();
        inject::mouseMove(to);
        releaseMouse();
        runFrames();
    }

    Ref<Camera> camera;
    Ref<Canvas> canvas;
};

TEST_F(CanvasTest, PointersWorkTheControlsAtEveryScreenShape) {
    int clicks = 0;
    at<Button>("button").onClick.add([&] { ++clicks; });
    // The list is dragged from the screen's middle, where this button lies when the list is
    // scrolled to 1, so the press does land on it.
    at<Button>("list/rows/first").onClick.add([] { ADD_FAILURE() << "a drag is no click"; });

    for (const Vec2i& size : {Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(2520, 1080)}) {
        screen::setSize(size);
        // The previous size left the list and the slider where they were dragged, so both go back
        // to their starting values.
        at<ScrollView>("list").setScroll(1.0f);
        at<Slider>("slider").setValue(0.0f);
        runFrames(2);
        const float unit = canvas->scaleFactor();

        clicks = 0;
        // The button hangs from the top right corner. At 1280 by 720 with a scale factor of 1, its
        // middle is at (1180, 670).
        EXPECT_THAT(pixelOf(at<Button>("button")), IsNear(Vec2(size) - Vec2(100, 50) * unit, 0.5f));
        clickOn(at<Button>("button"));
        runFrames();
        EXPECT_TRUE(isUnderPointer());
        runFrames();
        // Pressed on the button but let go near the corner, which must not count as a second
        // click.
        drag(pixelOf(at<Button>("button")), {5, 5});
        EXPECT_EQ(clicks, 1);

        const Vec2 handle = pixelOf(at<Box>("slider/handle"));
        drag(handle, handle + Vec2(300, 90) * unit);
        // 300 of the slider's 400 units is three quarters of the range up to 10; the 90 units
        // upwards have no effect.
        EXPECT_NEAR(at<Slider>("slider").value(), 7.5f, 0.02f);

        const Vec2 middle = Vec2(size) / 2.0f;
        drag(middle, middle + Vec2(0, 50) * unit);
        // Dragging up by 50 of the 200 hidden units takes the scroll from 1 down to 0.75.
        EXPECT_NEAR(at<ScrollView>("list").scroll(), 0.75f, 0.01f);
    }
}

TEST_F(CanvasTest, AMaskCutsBothThePictureAndTheHits) {
    // Halfway, the view shows the lower half of first and the upper half of second. It spans y 260
    // to 460, and the red row reaches from 160 to 360, so 300 is red and in view while 240 is red
    // but cut off.
    at<ScrollView>("list").setScroll(0.5f);
    runFrames();
    const engine::Image picture = screen::capture();
    // The picture's rows count from the top and screen positions from the bottom, hence the flip.
    const auto redAt = [&](int y) { return picture.pixel(640, picture.height - y)[0]; };
    EXPECT_EQ(redAt(300), 255);
    EXPECT_EQ(redAt(240), 0);
    EXPECT_EQ(canvas->graphicAt({640, 300}), &at<Image>("list/rows/second"));
    EXPECT_FALSE(canvas->graphicAt({640, 240}));
}

TEST_F(CanvasTest, IsRebuiltOnlyWhenSomethingOnItChanges) {
    const int before = canvas->rebuildCount();
    camera->transform().setPosition({5, 5, -20});
    runFrames(5);
    EXPECT_EQ(canvas->rebuildCount(), before);

    // A plain assignment with no call to the canvas, which must notice it and rebuild once over
    // the five frames, not once in each.
    at<Image>("button").fillAmount = 0.5f;
    runFrames(5);
    EXPECT_EQ(canvas->rebuildCount(), before + 1);
}

TEST_F(CanvasTest, ABoxKeepsItsAnchoredPlaceWhenMovedCopiedOrResized) {
    Box& box = at<Box>("button");
    box.transform().setLocalPosition(box.transform().localPosition() + Vec3(10, 0, 0));
    // Copied after the move, so the copy takes over the new offset of (-90, -50).
    const Ref<Box> copy = instantiate(box, &canvas->transform());
    screen::setSize({2000, 720});
    runFrames(2);
    EXPECT_THAT(box.position(), IsNear(Vec2(-90, -50), 0.01f));
    // With the screen now 2000 wide, the corner offset gives 2000 - 90 and 720 - 50.
    EXPECT_THAT(pixelOf(*copy), IsNear(Vec2(1910, 670), 0.5f));

    box.setAnchor(Anchor::Fill);
    box.setOffsetMin({10, 20});
    box.setOffsetMax({-30, -40});
    // Filling 2000 by 720, the offsets take 10 and 30 from the width and 20 and 40 from the
    // height.
    EXPECT_THAT(box.rect().size(), IsNear(Vec2(1960, 660), 0.01f));
    EXPECT_THAT(box.localToScreen(box.rect().min()), IsNear(Vec2(10, 20), 0.5f));
}

TEST_F(CanvasTest, AGridFillsRowsFromTheUpperLeft) {
    const auto grid = spawn(R"(
        components: [ui.Box: {size: [210, 210]}, ui.GridLayout: {spacing: [10, 10]}]
        children: [components: [ui.Box], components: [ui.Box], components: [ui.Box]])",
                            &canvas->transform());
    runFrames(2);
    // Two cells of 100 with a gap of 10 fill the width of 210, so the centres lie at -105 + 50 =
    // -55 and at 55, and the third box starts a new row.
    const Vec2 places[] = {{-55, 55}, {55, 55}, {-55, -55}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(grid->transform().child(i).localPosition(), IsNear(places[i], 0.01f)) << i;
    }
}

TEST_F(CanvasTest, TheSearchSkipsWhatIsOutOfUseButWiringDoesNot) {
    Slider& slider = at<Slider>("slider");
    Button& second = at<Button>("list/rows/second");
    EXPECT_EQ(slider.neighbour(Direction::Up), &second);

    // Takes second out of the search, which then settles on first. The explicit wiring below leads
    // to second all the same.
    second.addComponent<Group>()->interactable = false;
    EXPECT_EQ(slider.neighbour(Direction::Up), &at<Button>("list/rows/first"));
    slider.navigation = {.mode = Navigation::Mode::Explicit, .up = second};
    EXPECT_EQ(slider.neighbour(Direction::Up), &second);
}

TEST_F(CanvasTest, AToggleGroupKeepsExactlyOneOn) {
    const auto toggles = spawn(R"(
        components: [ui.ToggleGroup]
        children: [{components: [{ui.Toggle: {group: root}}]}, {components: [{ui.Toggle: {group: root}}]}]
    )")
                             ->componentsInChildren<Toggle>();
    std::vector<bool> heard;
    toggles[0]->onValueChanged.add([&](bool on) { heard.push_back(on); });

    toggles[0]->setIsOn(true);
    // Switching off the one that is on is refused, so nothing is heard until the other toggle
    // takes over.
    toggles[0]->setIsOn(false);
    toggles[1]->setIsOn(true);
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
}

TEST_F(CanvasTest, AnInputFieldEditsByCharacterOncePressed) {
    const auto field = spawn<InputField>(
        "{position: [-300, 0], components: [{ui.Box: {size: [90, 40]}}, ui.Image, ui.InputField]}",
        &canvas->transform());
    // Typed before the field is pressed, so none of it may end up in the text.
    inject::text("no");
    runFrames(2);
    clickOn(*field);
    runFrames(2);
    inject::text("añ");
    // The last letter takes two bytes in UTF-8, and Backspace must remove both to leave "a". Enter
    // then ends the editing without adding to the text.
    inject::tap(input::Key::Backspace);
    inject::tap(input::Key::Enter);
    runFrames(2);
    EXPECT_EQ(field->text, "a");
    EXPECT_FALSE(field->isEditing());
}

/// A strip and a card that show later, with a row of marks on the card, on the screen's own
/// canvas or, where UNDER and MARKS are canvases, on canvases of their own inside it.
constexpr const char* nestedYaml = R"(
components: [ui.Canvas, ui.CanvasScaler]
children:
  - id: under
    components: [ui.Box: {anchor: Fill}, UNDER]
    children:
      - id: strip
        active: false
        position: [0, -40]
        components: [{ui.Box: {anchor: Top, size: [330, 92]}}, {ui.Image: {color: "#E0C0A0"}}]
      - id: card
        active: false
        position: [13.3, -7.1]
        rotation: 3
        scale: [1.1, 0.9, 1]
        components: [{ui.Box: {size: [400, 300]}}, {ui.Image: {color: "#F0E8D0"}}]
        children:
          - id: marks
            position: [37.7, 11.9]
            components: [{ui.Box: {size: [150, 120]}}, ui.VerticalLayout, MARKS]
            children:
              - {components: [{ui.Box: {size: [150, 50]}}, {ui.Image: {color: "#4080C0"}}]}
              - {components: [{ui.Box: {size: [120, 50]}}, {ui.Text: {text: "Mark"}}]}
)";

TEST_F(CanvasTest, ACanvasInsideAnotherShowsTheSamePixels) {
    // Removes the fixture's own screen, so the pictures show the nested one alone.
    destroy(canvas->object());
    const auto pictureOf = [&](const char* under, const char* marks) {
        std::string yaml = nestedYaml;
        // Both placeholders are 5 letters long. The search respects case, so it passes over the id
        // "under" and finds the capitals.
        yaml.replace(yaml.find("UNDER"), 5, under);
        yaml.replace(yaml.find("MARKS"), 5, marks);
        const Ref<Canvas> screen = spawn<Canvas>(yaml);
        // Long enough for the drawings to settle, before and after each move of the camera,
        // which the screen follows far from where it was.
        runFrames(30);
        for (const float x : {1300.0f, 2300.0f}) {
            camera->transform().setPosition({x, 40, -10});
            runFrames(30);
        }
        // The strip and the card appear after everything has settled and get a single frame before
        // the capture, so they must be right in the first frame that shows them.
        screen->transform().find("under/strip")->object().setActive(true);
        screen->transform().find("under/card")->object().setActive(true);
        runFrames();
        const engine::Image shown = screen::capture();
        destroy(screen->object());
        runFrames();
        return shown;
    };
    // With a Group in place of each inner canvas the tree keeps its shape but is drawn by one
    // canvas, which gives the picture to match byte for byte.
    const engine::Image plain = pictureOf("ui.Group", "ui.Group");
    const engine::Image nested =
        pictureOf("ui.Canvas: {sortingOrder: 3}", "ui.Canvas: {sortingOrder: 4}");
    EXPECT_TRUE(nested.bytes == plain.bytes);
}

}  // namespace
}  // namespace engine::ui
