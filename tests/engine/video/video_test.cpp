#include "engine/video/video.hpp"

#include "engine/audio/audio.hpp"
#include "engine/input/inject.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/files.hpp"
#include "engine/video/range_reader.hpp"
#include "support/engine_test.hpp"

namespace engine::video {
namespace {

class VideoTest : public EngineTest {
protected:
    /// One second of a square picture, red above blue, with a tone.
    Request requestFilm() {
        writeContent("Streaming/film.srt",
                     "1\r\n00:00:00,200 --> 00:00:00,600\r\nHello,\r\nwood\r\n");
        const std::string command = fmt::format(
            "ffmpeg -v error -f lavfi -i 'color=red:64x32:25,pad=64:64:color=blue' -f lavfi -i "
            "sine "
            "-t 1 '{}'",
            (files::streamingDir() / "film.mp4").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return requestFor({"film.mp4"});
    }

    Request requestFor(FileRange file) {
        Request request;
        request.file = std::move(file);
        request.onFinish = [this] { ++finishes; };
        return request;
    }

    int finishes = 0;
};

TEST_F(VideoTest, PlaysToItsEndWithPictureSoundAndSubtitle) {
    audio::useOutput(audio::Output::Loopback);
    time::setScale(0.0f);
    Request request = requestFilm();
    request.subtitles = {"film.srt"};
    request.background = Color(0.0f, 1.0f, 0.0f);
    play(request);

    run(0.4f);
    EXPECT_EQ(currentSubtitle(), "Hello,\nwood");
    EXPECT_GT(std::ranges::max(audio::mixLoopback(0.2f)), 0.02f);
    const Image picture = screen::capture();
    EXPECT_GT(picture.pixel(640, 100)[0], 200);
    EXPECT_GT(picture.pixel(640, 450)[2], 200);
    EXPECT_GT(picture.pixel(100, 360)[1], 200);

    run(0.5f);
    EXPECT_EQ(currentSubtitle(), "");
    EXPECT_EQ(finishes, 0);
    run(0.3f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(isPlaying());
}

TEST_F(VideoTest, ComesOutOfItsFadeAndFillsTheScreenWhenAsked) {
    Request request = requestFilm();
    request.scaling = Scaling::AspectFill;
    request.fade = Fade{Color(0.0f, 1.0f, 0.0f), 0.5f};
    play(request);
    runFrames(2);
    EXPECT_GT(screen::capture().pixel(100, 100)[1], 200);
    run(0.6f);
    EXPECT_GT(screen::capture().pixel(100, 100)[0], 200);
    run(0.7f);
    EXPECT_EQ(finishes, 0);
    run(0.4f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(VideoTest, PlaysFromInsideAnotherFileAndAClickSkipsOnlyWhenAllowed) {
    requestFilm();
    const std::string film = *files::read(files::streamingDir() / "film.mp4");
    writeContent("Streaming/archive", "before" + film + "after");
    for (const Controls controls : {Controls::Hidden, Controls::CancelOnInput}) {
        Request request = requestFor({"archive", 6, std::ssize(film)});
        request.controls = controls;
        const int id = play(request);
        run(0.1f);
        input::inject::mouseButton(input::MouseButton::Left, true);
        input::inject::mouseButton(input::MouseButton::Left, false);
        run(0.1f);
        EXPECT_EQ(isPlaying(), controls == Controls::Hidden);
        stop(id);
        runFrames();
    }
    EXPECT_EQ(finishes, 2);
}

TEST_F(VideoTest, AMissingOrDamagedFileStillFinishes) {
    writeContent("Streaming/damaged.mp4", "not a film");
    for (const char* file : {"missing.mp4", "damaged.mp4"}) {
        expectError(file);
        play(requestFor({file}));
    }
    runFrames(2);
    EXPECT_EQ(finishes, 2);
}

TEST_F(VideoTest, AFileBesideTheFilmTooLargeToReadWholeIsLeftOut) {
    writeContent("Streaming/huge.srt", "1\r\n");
    std::filesystem::resize_file(files::streamingDir() / "huge.srt",
                                 RangeReader::mostReadWhole + 1);
    Request request = requestFilm();
    request.subtitles = {"huge.srt"};
    play(request);
    run(1.3f);
    EXPECT_TRUE(
        logged("huge.srt: it is 67108865 bytes, more than the 67108864 that are read whole"));
    EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace engine::video
