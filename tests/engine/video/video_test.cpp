/*
 * Exercises video playback and subtitle parsing from the outside. The playback tests have ffmpeg
 * make a one-second film, pass a request to play(), step time on with run() or runFrames(), and
 * then look at the captured screen, the mixed sound, the current subtitle and the number of
 * finishes. The parsing tests build Subtitles straight from text and ask textAt() what shows at a
 * given second. Where a failure is wanted, expectError() is told the message before the call that
 * causes it. What the playback tests have in common is that a play finishes exactly once, whether
 * it ends, is stopped or cannot start.
 */
#include "engine/video/video.hpp"
#include "engine/video/subtitles.hpp"

#include "engine/audio/audio.hpp"
#include "engine/data/crc32.hpp"
#include "engine/input/inject.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/files.hpp"
#include "engine/video/range_reader.hpp"
#include "support/engine_test.hpp"

namespace engine::video {
namespace {

// Holds the finish count that requestFor() wires into each request. The callback captures this, so
// a request must not outlive its test.
class VideoTest : public EngineTest {
protected:
    /// One second of a square picture, red above blue, with a tone.
    Request requestFilm() {
        // Requests do not use this file until a test sets request.subtitles. The cue covers 0.2 to
        // 0.6 s, so there is film without text on both sides of it.
        writeContent("Streaming/film.srt",
                     "1\r\n00:00:00,200 --> 00:00:00,600\r\nHello,\r\nwood\r\n");
        // Both lavfi sources are endless, so -t 1 is what ends the film. The 64x32 red picture is
        // padded to 64x64 with blue, which puts red in the upper half and blue in the lower. The
        // path is in quotes because the command goes through a shell.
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
    // Loopback lets mixLoopback() hand the mixed samples to the test.
    audio::useOutput(audio::Output::Loopback);
    // The film has to run on while game time stands still: the checks below expect it to move and
    // end at scale 0.
    time::setScale(0.0f);
    Request request = requestFilm();
    request.subtitles = {"film.srt"};
    request.background = Color(0.0f, 1.0f, 0.0f);
    play(request);

    run(0.4f);
    // At 0.4 s the cue is showing. Its CRLF line break comes out as a plain newline.
    EXPECT_EQ(currentSubtitle(), "Hello,\nwood");
    EXPECT_GT(std::ranges::max(audio::mixLoopback(0.2f)), 0.02f);
    const Image picture = screen::capture();
    // The square picture leaves bands at the sides. Column 640 crosses the film, red at row 100
    // and blue at row 450, while column 100 lies in a band and shows the green background.
    EXPECT_GT(picture.pixel(640, 100)[0], 200);
    EXPECT_GT(picture.pixel(640, 450)[2], 200);
    EXPECT_GT(picture.pixel(100, 360)[1], 200);

    // This brings the time to 0.9 s, past the cue's end at 0.6 but before the film's at 1.0. The
    // next 0.3 s crosses that end.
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
    // Just after the start the fade colour still covers the picture. Once the 0.5 s are over the
    // same pixel is red, and column 100 is film instead of side band because the picture fills the
    // screen.
    EXPECT_GT(screen::capture().pixel(100, 100)[1], 200);
    run(0.6f);
    EXPECT_GT(screen::capture().pixel(100, 100)[0], 200);
    // About 1.3 s have now passed and the one-second film is still unfinished, so the fade adds to
    // the playing time. By 1.7 s it must be over.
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
        // The film starts at byte 6, right behind "before". The bytes after its end must not
        // disturb it either.
        Request request = requestFor({"archive", 6, std::ssize(film)});
        request.controls = controls;
        const int id = play(request);
        run(0.1f);
        input::inject::mouseButton(input::MouseButton::Left, true);
        input::inject::mouseButton(input::MouseButton::Left, false);
        run(0.1f);
        EXPECT_EQ(isPlaying(), controls == Controls::Hidden);
        // In the Hidden pass this ends the film. In the other pass the click already has, and
        // stopping that id again must not count a second finish: two passes, two finishes.
        stop(id);
        runFrames();
    }
    EXPECT_EQ(finishes, 2);
}

TEST_F(VideoTest, WhatIsReadFromInsideAnotherFileIsCheckedByItsSumAndToldByItsName) {
    requestFilm();
    const std::string film = *files::read(files::streamingDir() / "film.mp4");
    const std::string srt = *files::read(files::streamingDir() / "film.srt");
    writeContent("Streaming/archive", "before" + film + srt + "after");
    const auto sumOf = [](const std::string& bytes) { return crc32(0, bytesOf(bytes)); };
    // A range gives the path, the offset, the length, the name used in messages and the expected
    // sum. The subtitles follow the film directly, so their offset is 6 plus the film's length.
    const FileRange filmRange{"archive", 6, std::ssize(film), "archive: film", sumOf(film)};
    const FileRange srtRange{"archive", 6 + std::ssize(film), std::ssize(srt), "archive: srt",
                             sumOf(srt)};
    // The damage values are XORed into the expected sums. A 1 flips the lowest bit, so the bytes
    // stay intact and only the comparison fails.
    struct Case {
        const char* what;
        std::uint32_t filmDamage;
        std::uint32_t srtDamage;
        const char* error;
        bool starts;
        const char* subtitle;
    };
    const Case cases[] = {
        {"sound", 0, 0, nullptr, true, "Hello,\nwood"},
        {"damaged subtitles", 0, 1, "archive: srt: its data is damaged: its CRC-32 is", true, ""},
        {"a damaged film", 1, 0, "archive: film: its data is damaged: its CRC-32 is", false, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (each.error) {
            expectError(each.error);
        }
        // Each pass copies the ranges afresh, so damage done to one sum does not carry over to the
        // next case.
        Request request = requestFor(filmRange);
        *request.file.crc32 ^= each.filmDamage;
        request.subtitles = srtRange;
        *request.subtitles.crc32 ^= each.srtDamage;
        int starts = 0;
        // The callback refers to a local of this pass, so the film must be over before the pass
        // ends. The 1.4 s run below see to that.
        request.onStart = [&starts] { ++starts; };
        const int before = finishes;
        play(request);
        run(0.4f);
        EXPECT_EQ(starts, each.starts ? 1 : 0);
        EXPECT_EQ(currentSubtitle(), each.subtitle);
        run(1.0f);
        // A film whose sum is wrong never starts but still finishes. Damaged subtitles cost only
        // the text.
        EXPECT_EQ(finishes, before + 1);
        EXPECT_EQ(starts, each.starts ? 1 : 0);
    }
}

TEST_F(VideoTest, AMissingOrDamagedFileStillFinishes) {
    writeContent("Streaming/damaged.mp4", "not a film");
    for (const char* file : {"missing.mp4", "damaged.mp4"}) {
        expectError(file);
        play(requestFor({file}));
    }
    expectError("a video is played with no file");
    play(requestFor({}));
    runFrames(2);
    // One finish for each of the three plays, the one without a file included.
    EXPECT_EQ(finishes, 3);
}

TEST_F(VideoTest, AFileBesideTheFilmTooLargeToReadWholeIsLeftOut) {
    writeContent("Streaming/huge.srt", "1\r\n");
    // The file must exist before it can be resized. One byte over the limit, 67108864 + 1, is the
    // smallest size that is refused.
    std::filesystem::resize_file(files::streamingDir() / "huge.srt",
                                 RangeReader::mostReadWhole + 1);
    Request request = requestFilm();
    request.subtitles = {"huge.srt"};
    expectError("huge.srt: it is 67108865 bytes, more than the 67108864 that are read whole");
    play(request);
    run(1.3f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(VideoTest, SubtitlesKeepTheCuesThatCanBeReadAndNameTheLineOfEachOther) {
    // Joined with newlines, each element is one line of the file, so its place in the list is the
    // line number in the messages. Adding or removing an element shifts the numbers expected
    // below. The byte order mark is a literal of its own because "\xBF1" would be read as one
    // longer hex escape.
    const std::vector<std::string> lines = {
        "\xEF\xBB\xBF"
        "1",
        "00:00:01,000 --> 00:00:02,000",
        "First",
        "",
        "2",
        "00:00:02,000 --> 00:00:0x,000",
        "Times that cannot be read",
        "",
        "3",
        "00:00:03,000 --> 00:00:04,500 X1:10 X2:90",
        "Placed",
        "",
        "A line that lost its cue",
        "  ",
        "4",
        "00:00:05,000 --> 00:00:04,000",
        "Backwards",
        "",
        "5\r",
        "00:00:06,000 --> 00:00:07,250\r",
        "Two\r",
        "lines\r",
        "\r",
        "00:00:08.5 --> 00:00:09.000",
        "No number",
        "",
        "6",
        "00:00:10,000 --> 00:00:11,000",
        std::string(1000, 'W'),
        std::string(30, 'W'),
        "",
        "7",
        "00:00:12,000 --> 00:00:1\x1b[2J,000",
        "Noise in its times",
        "",
        "8",
        "00:00:13,000 --> 00:00:14,000",
        "Ring\tthe",
        "bell\x07",
        "",
        "9",
        "00:00:15,000 --> 00:00:16,000",
        "Wipe \x1b[2Jthe screen",
        "",
        "10",
        "00:00:17,000 --> 00:00:18,000",
        "Torn\rline\x7f"};
    expectError("story.srt:6: cannot read the times \"00:00:02,000 --> 00:00:0x,000\"");
    expectError("story.srt:13: a cue must give its times");
    expectError("story.srt:16: the cue ends no later than it starts");
    // The two text lines and the newline between them make 1000 + 1 + 30 = 1031 bytes. The message
    // names the first text line, 29, and not the line that passes the limit.
    expectError(
        "story.srt:29: the cue's text is 1031 bytes, more than the 1024 that a cue may show");
    // In a raw string \x1b is four visible characters: the message must spell the control byte out
    // instead of passing it on.
    expectError(R"(story.srt:33: cannot read the times "00:00:12,000 --> 00:00:1\x1b[2J,000")");
    expectError(R"(story.srt:39: the cue's text holds the control byte 0x07)");
    expectError(R"(story.srt:43: the cue's text holds the control byte 0x1b)");
    // The carriage return inside the line is reported, not the 0x7f after it: the first bad byte
    // counts. A carriage return at a line's end, as in cue 5, is accepted.
    expectError(R"(story.srt:47: the cue's text holds the control byte 0x0d)");
    const Subtitles subtitles(fmt::format("{}", fmt::join(lines, "\n")), "story.srt");

    // Some times are picked to tell near misses apart. 4.7 lies between the swapped times of cue
    // 4. 8.2 is still empty because "08.5" means 8.5 s; read as 5 milliseconds it would already
    // show.
    const std::pair<double, std::string> shown[] = {
        {1.5, "First"},     {2.5, ""},  {3.5, "Placed"}, {4.7, ""},  {6.5, "Two\nlines"}, {8.2, ""},
        {8.6, "No number"}, {10.5, ""}, {13.5, ""},      {15.5, ""}, {17.5, ""},
    };
    for (const auto& [seconds, text] : shown) {
        EXPECT_EQ(subtitles.textAt(seconds), text) << seconds;
    }
}

TEST_F(VideoTest, ACueShowsWhatIsUtf8AndLeavesOutWhatIsNot) {
    // An empty second string means that the text is shown unchanged. The faults cover cut-off
    // sequences, a lone continuation byte, overlong forms, a surrogate, a value past U+10FFFF and
    // a five-byte form; the byte named is the one that opens the bad sequence. The last text is
    // valid UTF-8 but encodes a control character. Literals are split where the next letter or
    // digit would extend a hex escape.
    const std::pair<std::string, std::string> texts[] = {
        {"Peque\xC3\xB1"
         "a \xE2\x80\x94 \xF0\x9F\x8C\xB1 \xEF\xBF\xBD",
         ""},
        {"Half a \xE2\x80", "the byte 0xe2, which is not UTF-8 there"},
        {"\x80 alone", "the byte 0x80, which is not UTF-8 there"},
        {"Too long \xC0\xAF", "the byte 0xc0, which is not UTF-8 there"},
        {"Too long \xE0\x80\xAF", "the byte 0xe0, which is not UTF-8 there"},
        {"Half a pair \xED\xA0\x80", "the byte 0xed, which is not UTF-8 there"},
        {"Past the last \xF4\x90\x80\x80", "the byte 0xf4, which is not UTF-8 there"},
        {"Five \xF8\x88\x80\x80\x80", "the byte 0xf8, which is not UTF-8 there"},
        {"Latin-1 \xF1o", "the byte 0xf1, which is not UTF-8 there"},
        {"Wide \xC2\x9B"
         "31m control",
         "the control character U+009B"},
    };
    for (const auto& [text, fault] : texts) {
        SCOPED_TRACE(text);
        if (!fault.empty()) {
            // The text is the third line of the small file built below, hence the 3.
            expectError("cue.srt:3: the cue's text holds " + fault);
        }
        const Subtitles subtitles("1\r\n00:00:01,000 --> 00:00:02,000\r\n" + text + "\r\n",
                                  "cue.srt");
        EXPECT_EQ(subtitles.textAt(1.5), fault.empty() ? text : "");
    }
}

TEST_F(VideoTest, SubtitlesThatHoldNoCueSaySo) {
    for (const std::string srt : {"", "\xEF\xBB\xBF", "\n \r\n\t\n"}) {
        SCOPED_TRACE(srt);
        expectError("blank.srt: it holds no cue");
        EXPECT_TRUE(Subtitles(srt, "blank.srt").isEmpty());
    }
    // A tab is the control character that a cue's text may hold; it comes through unchanged.
    const Subtitles tabbed("1\n00:00:01,000 --> 00:00:02,000\nA\twide gap\n", "tabbed.srt");
    EXPECT_EQ(tabbed.textAt(1.5), "A\twide gap");
}

TEST_F(VideoTest, AFilmShowsTheCuesThatCanBeReadOfSubtitlesThatCannotAllBe) {
    Request request = requestFilm();
    writeContent("Streaming/film.srt",
                 "1\n00:00:00,100 -> 00:00:00,300\nLost\n\n"
                 "2\n00:00:00,300 --> 00:00:00,600\nShown\n");
    request.subtitles = {"film.srt"};
    expectError("film.srt:2: a cue must give its times");
    const int first = play(request);
    run(0.4f);
    EXPECT_EQ(currentSubtitle(), "Shown");
    // Stopping counts as the first finish. The second comes when the next film reaches its end.
    stop(first);

    // Without its subtitles, a film still plays to its end.
    expectError("missing.srt: ");
    request.subtitles = {"missing.srt"};
    play(request);
    run(1.2f);
    EXPECT_FALSE(isPlaying());
    EXPECT_EQ(finishes, 2);
}

}  // namespace
}  // namespace engine::video
