/*
 * Feeds sprite sheets and cutout animations through import and then through use. Both fuzzers
 * restart, write the input as a content file called "fuzzed" and load it as an asset; a load that
 * gives nothing ends the work on that input. What does load is used further: a frame is looked up,
 * or a figure is spawned and played for some frames. The shared base writes a tiny sheet and its
 * atlas for the inputs to refer to.
 */
#include "animation/cutout/animation.hpp"
#include "animation/cutout/data/animation_file.hpp"
#include "animation/sprites/sheet_file.hpp"
#include "engine/render/image.hpp"
#include "fuzz/fuzzer.hpp"

namespace quillon::fuzz {
namespace {

/// Has a sheet "/pictures" of one picture "a.png", on the atlas "/atlas".
class ImporterFuzzer : public Fuzzer {
protected:
    ImporterFuzzer() {
        engine::Image(4, 4).savePng(folder / "content/atlas.png");
        SheetFile sheet{.atlas = "/atlas", .borders = {{"a.png", {1, 1, 1, 1}}}};
        sheet.project.sprites = {{.name = "a.png", .width = 4, .height = 4}};
        smallSheet = sheet.serialize();
        writeContent("pictures.sheet", smallSheet);
    }

    std::string smallSheet;
};

class SheetFuzzer : public ImporterFuzzer {
    Seeds seeds() override {
        Seeds seeds = contentFiles(".sheet");
        seeds.push_back(smallSheet);
        // A property-list sheet with a texture width and a fractional frame position, next to the
        // serialized form made by the base.
        seeds.push_back(R"(<plist><dict>
<key>texture</key><dict><key>width</key><integer>64</integer></dict>
<key>frames</key><dict><key>a</key><dict><key>x</key><real>2.5</real></dict></dict>
</dict></plist>)");
        return seeds;
    }

    void feed(const std::string& input) override {
        restart();
        writeContent("fuzzed.sheet", input);
        // The parser is first called directly, for the format, the sprites, and the sprites
        // written out again. A throw ends just this attempt, and the load below still runs.
        attempt([file = folder / "content/fuzzed.sheet"] {
            SpriteSheetDataParser::getFormat(file);
            SpriteSheetDataParser::serialize(SpriteSheetDataParser::getSprites(file));
        });
        if (const auto sheet = engine::load<Norvak::SpriteSheet>("fuzzed")) {
            attempt([&] { sheet->getFrame("a"); });
        }
    }
};
QUILLON_FUZZER("sheet", SheetFuzzer);

/// The input is a scene's XML, or what the content build makes of one. Either is then played.
class CutoutFuzzer : public ImporterFuzzer {
    Seeds seeds() override {
        // A node has one picture, one key frame and two coordinate records. `c` hangs from `b`, so
        // the rig has a parent and a child.
        const auto node = [](const char* name, const char* parent) {
            return fmt::format(R"(<SpriteData><name>{}</name><parent>{}</parent>
<hasImage>true</hasImage><pivot><x>1</x></pivot>
<frames><Frame><name>a</name><originalSize><x>4</x><y>4</y></originalSize></Frame></frames>
<frameKeys><DrawingKeyFrame><name>a</name><time>1</time></DrawingKeyFrame></frameKeys>
<matrices><Matrix4x4><m00>1</m00></Matrix4x4></matrices><coordinates>
<Coordinates><Pos_x>1</Pos_x><scale><x>1</x><y>1</y></scale></Coordinates>
<Coordinates><rotation>100</rotation></Coordinates></coordinates></SpriteData>)",
                               name, parent);
        };
        const std::string scene = fmt::format(R"(<ToomBoomData><fileExtension>png</fileExtension>
<startFrame>1</startFrame><endFrame>2</endFrame><sceneWidth>4</sceneWidth>
<sceneHeight>4</sceneHeight><sprites>{}{}</sprites></ToomBoomData>)",
                                              node("b", ""), node("c", "b"));
        // The last was found so: its sheet is "fuzzed.cutout" and then NUL bytes, which the system
        // would read as the rig's own file.
        const std::string selfNamed =
            std::string("\x2a\0\0\0fuzzed.cutout", 17) + std::string(193, '\0') + '\x02';
        return {scene, converted(scene), converted(scene, "/fuzzed"), selfNamed};
    }

    void feed(const std::string& input) override {
        restart();
        std::string built = input;
        // If the conversion throws, it does so before the assignment, and `built` still holds the
        // raw input. Scenes and built files thus reach the same loader.
        attempt([&] { built = converted(input); });
        writeContent("fuzzed.cutout", built);
        if (engine::load<TBAnimData>("fuzzed")) {
            spawn("{position: [0, 0, -10], components: [Camera]}");
            const auto figure =
                spawn<TBAnimation>("components: [TBAnimation: {_animData: /fuzzed}]");
            attempt([&] { figure->playAnimation(0); });
            runFrames(4);
        }
    }

    // Makes a built file from a scene, with one looping clip added so that there is something to
    // play at index 0. With "/fuzzed" as the sheet, the file that `feed` writes names itself.
    static std::string converted(const std::string& scene, std::string sheet = "/pictures") {
        AnimationFile file{.sheet = std::move(sheet)};
        file.info.refresh("figure", scene, nullptr);
        CutoutClip& clip = file.info.animations.emplace_back();
        clip.endFrame = 1;
        clip.speed = 1.0f;
        clip.mode = ClipMode::Loop;
        return file.serialize();
    }
};
QUILLON_FUZZER("cutout", CutoutFuzzer);

}  // namespace
}  // namespace quillon::fuzz
