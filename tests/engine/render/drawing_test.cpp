/*
 * Draws small scenes and reads back the colours at chosen points, so that the order, blending,
 * geometry and text of each kind of renderer are judged by what reaches the screen. Most cases
 * follow one path: spawn objects, take a picture, look at points in world units, then change one
 * property and take another. The picture is shared by the whole fixture and replaced each time, so
 * a case that compares two keeps a copy of the first. The later cases count draw calls, triangles
 * and fragments, or feed in damaged files and check the log lines they cause.
 */
#include "engine/render/drawing.hpp"
#include "engine/data/node.hpp"

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/runtime/files.hpp"
#include "engine/ui/canvas.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

constexpr Color red{1, 0, 0};
constexpr Color green{0, 1, 0};
constexpr Color blue{0, 0, 1};

/// Two pixels by two: red and green above, blue and an invisible white below.
Image quartersImage() {
    Image image(2, 2);
    // Four bytes a pixel, the upper row first; the last pixel is white with an alpha of zero.
    image.bytes = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    return image;
}

/// Sixteen pixels by sixteen, all opaque, each unlike its neighbours.
Image patternImage() {
    Image pattern(16, 16);
    for (std::size_t at = 0; at < pattern.bytes.size(); at += Image::channels) {
        // There are 256 texels, so the number just fits a byte and none repeats.
        const auto texel = static_cast<std::uint8_t>(at / Image::channels);
        // Wraps at 256: texel 7 gives 259, stored as 3. As 37 is odd, no two texels share a red
        // value. Green wraps too, below zero: texel 24 gives -9, stored as 247.
        pattern.bytes[at] = static_cast<std::uint8_t>(texel * 37);
        pattern.bytes[at + 1] = static_cast<std::uint8_t>(255 - texel * 11);
        pattern.bytes[at + 2] = static_cast<std::uint8_t>(texel * 5);
        pattern.bytes[at + 3] = 255;
    }
    return pattern;
}

using DrawingTest = RenderTest;

// Each change lifts one thing by a stronger rule than the last. At first all share a queue and the
// sprite, at depth 0, is nearest; then a later queue beats depth, and an order beats the queue.
TEST_F(DrawingTest, SortsEveryKindByOrderThenQueueThenDepth) {
    const auto mesh = addSquare({0, 0, 1}, red);
    const auto sprite = spawn<SpriteRenderer>(R"(
        components: [{SpriteRenderer: {sprite: {rect: [0, 0, 200, 200]}, color: [0, 1, 0, 1]}}])");
    const auto particles = spawn<ParticleSystem>(R"(
        position: [0, 0, 2]
        components:
          - ParticleSystem: {bursts: [{count: 1}], startSpeed: 0, startSize: 2, startLifetime: 9,
                             startColor: [0, 0, 1, 1]})");
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(0, 1, 0));

    mesh->sharedMaterial()->setRenderQueue(3001);
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 0, 0));

    particles->sortingOrder = 1;
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(0, 0, 1));

    // Drawn for one frame only, so the next picture shows the particle again.
    drawing::drawMesh({.mesh = squareMesh(Color::neutral()), .sortingOrder = 2});
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 1, 1));
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(0, 0, 1));
}

TEST_F(DrawingTest, TextAndCanvasesTakeTheirPlaceInTheSameOrder) {
    const auto canvas = spawn<ui::Canvas>(R"(
        components: [ui.Canvas]
        children: [components: [ui.Box: {anchor: Fill}, ui.Image: {color: [0, 0, 1]}]])");
    const auto text =
        spawn<TextMesh>("components: [{TextMesh: {text: I, fontSize: 100, anchor: MiddleCenter}}]");
    // Nearer the camera than the text and the canvas, so it covers both until their orders rise.
    addSquare({0, 0, -7}, red);
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 0, 0));

    canvas->sortingOrder = 1;
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(0, 0, 1));

    text->sortingOrder = 2;
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 1, 1));
}

TEST_F(DrawingTest, PartsTheFinestDepths) {
    camera->orthographic = false;
    addSquare({-4, 0, 0}, red);
    // Made after the red one and barely behind it. Added to the camera's distance of 10, a step of
    // 1e-7 is lost in a float, yet the red square must still come out on top.
    addSquare({-4, 0, 1e-7f}, green);
    addSquare({0, 0, 0.001f}, Color(0, 0, 0.5f), shaders::opaque);
    addSquare({0.5f, 0, 0}, red);
    // Its order draws it last, but it lies 0.001 behind the opaque square, so the depth test must
    // turn it away where the two overlap.
    addSquare({-0.5f, 0, 0.002f}, green)->sortingOrder = 5;
    takePicture();
    EXPECT_THAT(shownAt(-4, 0), Shows(1, 0, 0));
    EXPECT_THAT(shownAt(0.5f, 0), Shows(1, 0, 0));
    EXPECT_THAT(shownAt(-0.75f, 0), Shows(0, 0, 1));
}

TEST_F(DrawingTest, SortsByTheCentreOfHandSetBoundsOfNegativeSize) {
    // The centre lies at 1 - 2 = -1, nearer than the green square at 0, though the red square
    // itself stands behind it.
    addSquare({0, 0, 1}, red)->mesh->setBounds({{0, 0, -2}, {2, 2, -4}});
    addSquare({0, 0, 0}, green);
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 0, 0));
}

TEST_F(DrawingTest, ShadersScaleAndBlendTheirColours) {
    camera->backgroundColor = {0, 0, 0.4f};
    // The standard shader doubles colour and alpha alike: an alpha of 0.5 hides the background,
    // while 0.25 lets half of its 0.4 blue through, which leaves 0.2.
    addSquare({-8, 0, 0}, Color(0.5f, 0.25f, 0, 0.5f), shaders::standard);
    addSquare({-4, 0, 0}, Color(0.5f, 0, 0, 0.25f), shaders::standard);
    addSquare({0, 0, 0}, red, shaders::plainAdditive);
    addSquare({4, 0, 0}, Color::white(), shaders::tinted)->values.set("_TintColor", green * 0.5f);
    // Writes depth but no colour, so the green square behind it is turned away and the background
    // shows.
    addSquare({8, 0, 0}, red, shaders::depthMask);
    addSquare({8, 0, 1}, green)->sortingOrder = 1;
    takePicture();
    EXPECT_THAT(shownAt(-8, 0), Shows(1, 0.5f, 0));
    EXPECT_THAT(shownAt(-4, 0), Shows(0.5f, 0, 0.2f));
    EXPECT_THAT(shownAt(0, 0), Shows(1, 0, 0.4f));
    EXPECT_THAT(shownAt(4, 0), Shows(0, 1, 0));
    EXPECT_THAT(shownAt(8, 0), Shows(0, 0, 0.4f));
}

TEST_F(DrawingTest, ShowsATextureUprightMirroredAndWithCleanEdges) {
    ASSERT_TRUE(quartersImage().savePng(folder / "quarters.png"));
    writeContent("quarters.png", *files::read(folder / "quarters.png"));
    // Two texels at 0.25 a unit make 8 units, so this one spans -9 to -1. The other, mirrored,
    // spans 1 to 9 and has its red quarter on the outer side.
    spawn(R"(
        position: [-5, 0]
        components: [{SpriteRenderer: {sprite: {texture: /quarters, texelsPerUnit: 0.25}}}])");
    spawn(R"(
        position: [5, 0]
        scale: [-1, 1, 0]
        components: [{SpriteRenderer: {sprite: {texture: /quarters, texelsPerUnit: 0.25}}}])");
    takePicture();
    EXPECT_THAT(shownAt(-8, 3), Shows(1, 0, 0));
    EXPECT_THAT(shownAt(-8, -3), Shows(0, 0, 1));
    EXPECT_THAT(shownAt(8, 3), Shows(1, 0, 0));
    // Taken on the seam between blue and the clear white, where filtering mixes the two texels.
    EXPECT_LT(shownAt(-5, -3).r, 0.02f) << "the invisible white must not bleed";
    // A mirrored sprite must still share a batch with an upright one.
    EXPECT_EQ(screen::statistics().drawCalls, 1);
}

TEST_F(DrawingTest, ASpriteDrawnTightShowsOnlyItsPartsAndACropOnlyItsShare) {
    ASSERT_TRUE(quartersImage().savePng(folder / "quarters.png"));
    writeContent("quarters.png", *files::read(folder / "quarters.png"));
    const auto renderer = spawn<SpriteRenderer>(R"(
        components: [{SpriteRenderer: {sprite: {texture: /quarters, texelsPerUnit: 0.25}}}])");
    // As a sheet would know them, were the blue quarter clear: the upper row.
    renderer->sprite->parts = {{Vec2(0, 1), Vec2(2, 1), Vec2(2, 2), Vec2(0, 2)}};
    takePicture();
    EXPECT_GT(shownAt(-2, -2).b, 0.9f) << "drawn whole unless asked";

    renderer->tight = true;
    takePicture();
    EXPECT_THAT(shownAt(-2, 2), Shows(1, 0, 0));
    EXPECT_THAT(shownAt(2, 2), Shows(0, 1, 0));
    EXPECT_LT(shownAt(-2, -2).b, 0.5f);

    // The right half, as shares of the sprite. What is left keeps its place and size rather than
    // being stretched over the whole.
    renderer->crop = {0.5f, 0.0f, 0.5f, 1.0f};
    takePicture();
    EXPECT_LT(shownAt(-2, 2).r, 0.5f);
    EXPECT_THAT(shownAt(2, 2), Shows(0, 1, 0));
    EXPECT_THAT(shownAt(3.5f, 3.5f), Shows(0, 1, 0)) << "up to its corner";

    renderer->tight = false;
    takePicture();
    EXPECT_LT(shownAt(-2, -2).b, 0.5f);
    EXPECT_LT(shownAt(2, -2).r, 0.02f) << "the invisible white must not bleed";
    EXPECT_THAT(shownAt(2, 2), Shows(0, 1, 0));
}

TEST_F(DrawingTest, ASpriteAndAnOpaqueCopyOfItsSolidPartsDrawItAsItWasWithoutAGap) {
    // Every texel opaque and each unlike its neighbours, so that a seam drawn twice or a gap over
    // the red behind would show.
    ASSERT_TRUE(patternImage().savePng(folder / "pattern.png"));
    writeContent("pattern.png", *files::read(folder / "pattern.png"));
    addSquare({0, 0, 1}, red)->transform().setLocalScale(Vec3(20));
    const auto whole = spawn<SpriteRenderer>(R"(
        rotation: 7
        components: [{SpriteRenderer: {sprite: {texture: /pattern, texelsPerUnit: 2}}}])");
    takePicture();
    // A copy, since the next takePicture replaces the picture.
    const Image before = picture;

    // Shares of the sprite as x, y, width and height. The two meet at x = 0.7 for y from 0.3 to
    // 0.4, so edges shared by neighbouring cuts are tried as well.
    whole->solid = {{0.2f, 0.3f, 0.5f, 0.4f}, {0.7f, 0.1f, 0.25f, 0.3f}};
    const auto solid = spawn<SpriteRenderer>(R"(
        rotation: 7
        components:
          - SpriteRenderer:
              {solidOnly: true, color: [0.5, 0.5, 0.5, 1], material: {shader: Game/Opaque},
               solid: [[0.2, 0.3, 0.5, 0.4], [0.7, 0.1, 0.25, 0.3]],
               sprite: {texture: /pattern, texelsPerUnit: 2}})");
    solid->sprite = whole->sprite.get();
    takePicture();
    int differing = 0;
    for (std::size_t at = 0; at < picture.bytes.size(); ++at) {
        // Allows two steps of rounding in each byte; a gap or a seam blended twice would differ by
        // more.
        differing += std::abs(picture.bytes[at] - before.bytes[at]) > 2 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);

    solid->object().setActive(false);
    takePicture();
    // The middle of the sprite lies inside the first solid part, so with the copy gone the red
    // behind shows through.
    EXPECT_THAT(shownAt(0, 0), Shows(1, 0, 0)) << "the first leaves the solid parts out";
}

TEST_F(DrawingTest, APictureCutIntoMorePiecesThanItsShapeHoldsIsDrawnWholeAfterALogLine) {
    ASSERT_TRUE(patternImage().savePng(folder / "pattern.png"));
    writeContent("pattern.png", *files::read(folder / "pattern.png"));
    const auto renderer = spawn<SpriteRenderer>(R"(
        components: [{SpriteRenderer: {sprite: {texture: /pattern, texelsPerUnit: 2}}}])");
    takePicture();
    const Image whole = picture;

    // Four hundred lines each way cut it into far more than 65,536 corners.
    std::vector<Rect> many;
    for (int i = 0; i < 200; ++i) {
        // Each is 0.004 wide and starts 0.005 after the last, so no two edges coincide and 200 of
        // them make 400 lines each way.
        many.push_back(
            {static_cast<float>(i) / 200.0f, static_cast<float>(i) / 200.0f, 0.004f, 0.004f});
    }
    renderer->solid = many;
    const auto copy = spawn<SpriteRenderer>(R"(
        components:
          - SpriteRenderer:
              {solidOnly: true, color: [0.5, 0.5, 0.5, 1], material: {shader: Game/Opaque},
               sprite: {texture: /pattern, texelsPerUnit: 2}})");
    copy->solid = many;
    expectError("too many pieces");
    takePicture();
    // Both sprites carry the same cuts, and together they must still give every byte of the uncut
    // one.
    EXPECT_TRUE(picture.bytes == whole.bytes);
}

TEST_F(DrawingTest, SkinnedVerticesFollowTwoBonesWithWeightsNormalised) {
    const auto skin = spawn<SkinnedMeshRenderer>(R"(
        components: [{SkinnedMeshRenderer: {bones: [still, lifted], localBounds: {size: [9, 9]}}}]
        children: [{id: still}, {id: lifted, position: [0, 6]}])");
    skin->mesh = squareMesh(Color::neutral());
    skin->mesh->bindPoses.resize(2);
    // The weights add up to 1.1. Normalised, each bone has half, which lifts the square by 3, to y
    // from 2 to 4. Used as they stand they would give 1.1y + 3.3, reaching 4.4, and the point at
    // 4.2 would be lit.
    skin->mesh->boneWeights.assign(4, {0, 0.55f, 1, 0.55f});
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(0, 0, 0));
    EXPECT_THAT(shownAt(0.8f, 3.8f), Shows(1, 1, 1));
    EXPECT_THAT(shownAt(0, 4.2f), Shows(0, 0, 0));
}

TEST_F(DrawingTest, SubMeshesTakeTheirOwnMaterialsAndBadIndicesAreLeftOut) {
    const auto square = addSquare({}, Color::white());
    square->transform().setLocalScale(Vec3(4));
    square->mesh->triangles.clear();
    // The square has four vertices, so 99 names none: that triangle goes, and the good one before
    // it stays.
    square->mesh->addSubMesh({0, 1, 2, 0, 2, 99});
    square->mesh->addSubMesh({0, 2, 3});
    // A clone, so that colouring one material leaves the other as it is; each sub-mesh takes the
    // material at its own index.
    square->materials.push_back(square->sharedMaterial()->clone());
    square->materials[0]->color = red;
    square->materials[1]->color = blue;
    takePicture();
    EXPECT_THAT(shownAt(2, -2), Shows(1, 0, 0));
    EXPECT_THAT(shownAt(-2, 2), Shows(0, 0, 1));
    EXPECT_EQ(screen::statistics().triangles, 2);
}

TEST_F(DrawingTest, TextStandsOnItsAnchor) {
    const auto text =
        spawn<TextMesh>("components: [{TextMesh: {text: I, fontSize: 100, anchor: MiddleCenter}}]");
    takePicture();
    EXPECT_THAT(shownAt(0, 0), Shows(1, 1, 1));
    EXPECT_THAT(shownAt(2, 0), Shows(0, 0, 0));

    text->anchor = TextAnchor::MiddleLeft;
    takePicture();
    // Now the text begins at x = 0, so its middle lies half its width to the right and nothing is
    // left of zero.
    EXPECT_THAT(shownAt(text->size().x / 2, 0), Shows(1, 1, 1));
    EXPECT_THAT(shownAt(-0.3f, 0), Shows(0, 0, 0));
}

TEST_F(DrawingTest, GlyphsDrawnAheadAndSentInTwoFramesLookAsIfDrawnAndSentAtOnce) {
    // The font, if given, is put in right after the size, so it must bring its own leading comma.
    const auto textAt = [&](float y, std::string_view text, std::string_view font = {}) {
        return spawn<TextMesh>(fmt::format(
            "position: [-9, {}]\ncomponents: [{{TextMesh: {{text: '{}', fontSize: 40{}}}}}]", y,
            text, font));
    };
    const auto first = textAt(4, "Quill");
    takePicture();
    const auto second = textAt(0, "on wing, jumps");
    takePicture();
    const Image inTwoFrames = picture;
    destroy(first->object());
    destroy(second->object());
    // Lets the destroyed texts leave the screen before the others are drawn.
    runFrames();

    // A font of its own, whose atlas starts afresh and gains all the glyphs in one frame. Texts
    // that were empty when they were made have none of their glyphs drawn ahead.
    const auto again = textAt(4, "", ", font: {files: [Quicksand-Bold.ttf]}");
    again->text = "Quill";
    const auto also = textAt(0, "");
    // Shares the font, so that the glyphs of both texts go into one atlas.
    also->font = again->font;
    also->text = "on wing, jumps";
    takePicture();
    const auto lit = [](const Image& shown) {
        int count = 0;
        for (std::size_t red = 0; red < shown.bytes.size(); red += Image::channels) {
            count += shown.bytes[red] > 128 ? 1 : 0;
        }
        return count;
    };
    // Two blank pictures would be equal as well, so first make sure that text was drawn.
    EXPECT_GT(lit(inTwoFrames), 200);
    EXPECT_EQ(lit(picture), lit(inTwoFrames));
    EXPECT_TRUE(picture.bytes == inTwoFrames.bytes);
}

TEST_F(DrawingTest, ATrailReachesBackAsLongAsItsTime) {
    const auto trail = spawn<TrailRenderer>("components: [{TrailRenderer: {time: 0.4}}]");
    // Ends at x = 8 after forty moves of 0.2. Lit at 4.5 and dark at 3.5, the trail reaches about
    // four units back, some twenty moves.
    for (int step = 0; step <= 40; ++step) {
        trail->transform().setPosition({0.2f * step, 0, 0});
        runFrames();
    }
    picture = screen::capture();
    EXPECT_THAT(shownAt(4.5f, 0), Shows(1, 1, 1));
    EXPECT_THAT(shownAt(3.5f, 0), Shows(0, 0, 0));
    // Longer than the trail's 0.4, so with no further movement all of it runs out.
    run(0.5f);
    EXPECT_EQ(screen::statistics().triangles, 0);
}

TEST_F(DrawingTest, FurtherCamerasFiltersAndOverlaysDrawInOrder) {
    writeContent("Shaders/Invert.shader", R"(@blend replace
        @fragment
        void main() { o_color = vec4(1.0 - mainTexel(v_uv).rgb, 1.0); })");
    addSquare({0, 3, 0}, red);
    addSquare({}, green)->object().setLayer(3);
    // Bit 0 only, so the green square on layer 3 is left to the second camera, whose mask of 8 is
    // bit 3.
    camera->cullingMask = 1;
    camera->postMaterial = Material::create("Invert");
    // Drawn after the first camera and its filter, into the right half of the screen. It clears
    // only depth, so the inverted background stays where it draws nothing, and its green is not
    // inverted.
    spawn(R"(
        position: [0, 0, -10]
        components:
          - Camera: {orthographic: true, order: 1, clear: DepthOnly, cullingMask: 8,
                     viewport: [0.5, 0, 0.5, 1]})");
    // In pixels, so two units a side at the lower left corner. It comes after the filter:
    // inverted, blue would be yellow.
    drawing::drawOverlay(nullptr, {0, 0, 20, 20}, blue);
    takePicture();
    EXPECT_THAT(shownAt(0, 3), Shows(0, 1, 1));
    EXPECT_THAT(shownAt(0, 0), Shows(1, 1, 1));
    EXPECT_THAT(shownAt(5, 0), Shows(0, 1, 0));
    EXPECT_THAT(shownAt(-9, -4), Shows(0, 0, 1));
}

TEST_F(DrawingTest, CapturesAtAMultipleOfTheScreenAndCountsOverdraw) {
    addSquare({}, red)->transform().setLocalScale(Vec3(20));
    // Spans -40 to 0 and so covers the left half of the screen, which adds 0.5 to the red square's
    // 1.
    addSquare({-20, 0, 0}, green)->transform().setLocalScale(Vec3(20));
    runFrames();
    EXPECT_NEAR(screen::measureOverdraw(), 1.5f, 0.01f);

    ASSERT_TRUE(screen::saveCapture(folder / "shots/large.png", 3));
    const Image saved = Image::decode(*files::read(folder / "shots/large.png")).value();
    EXPECT_EQ(Vec2i(saved.width, saved.height), Vec2i(600, 300));
    // The far right column, which the green square does not reach.
    EXPECT_EQ(saved.pixel(599, 0)[0], 255);
}

TEST_F(DrawingTest, CountsTheFragmentsMadePassingAndChangingAPixel) {
    // Over the whole screen: an opaque layer, a layer behind it, and a clear one in front.
    addSquare({0, 0, 1}, red, shaders::opaque)->transform().setLocalScale(Vec3(20));
    addSquare({0, 0, 2}, green)->transform().setLocalScale(Vec3(20));
    const auto clear = addSquare({0, 0, -1}, Color::white());
    clear->transform().setLocalScale(Vec3(20));
    clear->sharedMaterial()->mainTexture = Texture::clear(2, 2);
    runFrames();
    // In screenfuls. All three layers are made into fragments; the green one fails the depth test,
    // which leaves two; the clear one passes but alters nothing, which leaves one. Plain drawing
    // is asked for so that nothing is left out beforehand.
    const screen::Fragments counted = screen::measureFragments(screen::Drawing::Plain);
    EXPECT_NEAR(counted.rasterised, 3.0f, 0.01f);
    EXPECT_NEAR(counted.passing, 2.0f, 0.01f);
    EXPECT_NEAR(counted.changing, 1.0f, 0.01f);
}

TEST_F(DrawingTest, DamagedFilesAreNamedAndTheFrameGoesOn) {
    // The first eight bytes are a proper PNG signature, so the file is taken for a PNG and fails
    // only after that.
    writeContent("torn.png", "\x89PNG\r\n\x1a\nnothing more");
    writeContent("Shaders/Broken.shader",
                 "@name Broken\n// Not GLSL.\n@fragment\nvoid main() { nonsense }");
    writeContent("Shaders/Unread.shader", "@queue 2000\n@blend sideways");
    writeContent("Shaders/Noisy.shader", "@blend \x1b[2J" + std::string(200, 'y'));
    writeContent("Shaders/Vast.shader", std::string(Node::longestText + 1, '\n'));
    writeContent("Vast.png", "");
    // Grows the empty file to one byte over the limit, 2^28 + 1, without that much being written
    // out here.
    std::filesystem::resize_file(folder / "content" / "Vast.png", (std::size_t{256} << 20) + 1);
    expectError("torn.png");
    // The compiler's complaint names the line in the file.
    expectError(
        "Shaders/Broken.shader: the shader Broken does not compile, and what uses it is not drawn: "
        "fragment stage: 0:4(");
    expectError("Missing.ttf");
    std::filesystem::create_directory(folder / "content" / "Hollow.ttf");
    expectError("Hollow.ttf: the file cannot be read (a folder, not a plain file)");
    expectError("Shaders/Unread.shader:2: cannot read \"@blend sideways\"");
    expectError("the typed text:1: cannot read \"@blend sideways\"");
    // The quoted text stops after 80 characters: seven for "@blend " with its space, one for the
    // escape, three for "[2J" and 69 of the 200 letters. The escape is written out as \x1b, so
    // that it cannot act on a terminal.
    expectError(R"(Shaders/Noisy.shader:1: cannot read "@blend \x1b[2J)" + std::string(69, 'y') +
                "\"");
    expectError(
        "Shaders/Vast.shader: it is 1048577 bytes, more than the 1048576 that a content file may "
        "be");
    expectError(
        "Vast.png: it is 268435457 bytes, more than the 268435456 that a content file read whole "
        "may be");

    EXPECT_FALSE(load<Texture>("torn"));
    EXPECT_FALSE(load<Shader>("Shaders/Unread"));
    EXPECT_FALSE(load<Shader>("Shaders/Noisy"));
    EXPECT_FALSE(load<Shader>("Shaders/Vast"));
    EXPECT_FALSE(load<Texture>("Vast"));
    EXPECT_FALSE(Shader::fromSource("@blend sideways", "the typed text"));
    // Neither this square nor the text below can be drawn, yet the green square after them must
    // appear in the same frame.
    addSquare({-4, 0, 0}, red, "Broken");
    spawn("components: [{TextMesh: {text: lost, font: {files: [Missing.ttf, Hollow.ttf]}}}]");
    addSquare({4, 0, 0}, green);
    takePicture();
    EXPECT_THAT(shownAt(4, 0), Shows(0, 1, 0));

    // A screen of no size still yields a picture, one pixel wide.
    screen::setSize({0, 0});
    takePicture();
    EXPECT_EQ(picture.width, 1);
}

}  // namespace
}  // namespace engine
