/*
 * Builds the figure that the cutout tests share. The helpers write scene XML for two nodes, SetUp
 * converts it to a cutout file and loads it back together with its sprite sheet, and the remaining
 * methods show components before the camera or turn it away. Many expected numbers in the tests
 * come from the values here.
 */
#include "animation/cutout_fixture.hpp"

#include "animation/cutout/data/animation_file.hpp"
#include "engine/runtime/files.hpp"

namespace quillon {
namespace {

// The position is written at 100 to the unit, matching the drawings of 100 by 100, so one unit per
// frame puts the node at x = frame. The twenty coordinates must agree with the endFrame of the
// scene.
std::string node(const std::string& name, const std::string& parent, float unitsPerFrame,
                 float depth, const std::string& keys) {
    std::string text = fmt::format("<SpriteData><name>{}</name><parent>{}</parent>", name, parent);
    text += "<hasImage>true</hasImage><frames>";
    for (const char* drawing : {"a", "b"}) {
        text += fmt::format(
            "<Frame><name>{}</name><pivot><x>50</x><y>50</y></pivot>"
            "<originalSize><x>100</x><y>100</y></originalSize></Frame>",
            drawing);
    }
    text += "</frames><frameKeys>" + keys + "</frameKeys><coordinates>";
    for (int frame = 0; frame < 20; ++frame) {
        text += fmt::format(
            "<Coordinates><Pos_x>{}</Pos_x><Pos_z>{}</Pos_z>"
            "<scale><x>1</x><y>1</y></scale></Coordinates>",
            100 * unitsPerFrame * frame, depth);
    }
    return text + "</coordinates></SpriteData>";
}

// Callers count frames from 0, the scene from 1: key("b", 10) writes time 11.
std::string key(const char* drawing, int frame) {
    return fmt::format("<DrawingKeyFrame><name>{}</name><time>{}</time></DrawingKeyFrame>", drawing,
                       frame + 1);
}

CutoutClip clip(const char* name, int start, int end, ClipMode mode) {
    CutoutClip made;
    made.name = name;
    made.startFrame = start;
    made.endFrame = end;
    made.speed = 1;
    made.mode = mode;
    return made;
}

}  // namespace

// The arm stays at 0 relative to its parent, so the body carries it along. Its depth of -1 puts it
// behind, although it is listed first.
std::string CutoutTest::figureScene(const std::string& armName) {
    return "<ToomBoomData><fileExtension>png</fileExtension><startFrame>1</startFrame>"
           "<endFrame>20</endFrame><sceneWidth>100</sceneWidth><sceneHeight>100</sceneHeight>"
           "<sprites>" +
           node(armName, "body", 0, -1, key("a", 0) + key("b", 10)) +
           node("body", "", 1, 0, key("a", 0)) + "</sprites></ToomBoomData>";
}

// The files have to be in place before the loads at the end, as the figure refers to the sheet and
// the sheet to the atlas. Drawing "a" is trimmed to half its original height and "b" is full size,
// which lets tests tell them apart by their corners.
void CutoutTest::SetUp() {
    frameTime = 1.0 / 60;
    EngineTest::SetUp();
    camera = spawn<engine::Camera>("{position: [0, 0, -10], components: [Camera]}");
    writeContent("sheet.yaml", R"(
        type: Norvak.SpriteSheet
        material: {mainTexture: /atlas}
        keys: [a.png, b.png]
        frames:
          - {topLeft: [0, 0], bottomRight: [100, 50], originalSize: [100, 100]}
          - {topLeft: [100, 0], bottomRight: [200, 100], originalSize: [100, 100]}
    )");
    engine::Image(200, 100).savePng(folder / "content/atlas.png");

    AnimationFile file{.sheet = "/sheet"};
    file.info.refresh("figure", figureScene(), nullptr);
    file.info.simple = true;
    // The order must match the Clip enum, whose values serve as indices.
    file.info.animations = {
        clip("first", 0, 9, ClipMode::Once), clip("second", 10, 19, ClipMode::Once),
        clip("looping", 0, 9, ClipMode::Loop), clip("still", 15, 15, ClipMode::Loop)};
    engine::files::writeAtomically(folder / "content/figure.cutout", file.serialize());
    figure = engine::load<TBAnimData>("figure");
    sheet = engine::load<Norvak::SpriteSheet>("sheet");
}

Ref<engine::SceneObject> CutoutTest::show(const std::string& components) {
    const Ref<engine::SceneObject> object = spawn("components: [" + components + "]");
    runFrames(2);
    return object;
}

void CutoutTest::lookAway(bool away) {
    // The figure stays near the origin, so 500 units up takes it out of view.
    camera->transform().setPosition({0, away ? 500 : 0, -10});
}

}  // namespace quillon
