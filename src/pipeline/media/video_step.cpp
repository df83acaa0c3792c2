/*
 * Films a script into an mp4 with ffmpeg and writes its captions as one subtitle file per
 * language. Frames are painted one at a time on a single picture and fed to the encoder as raw
 * pixels, while the music comes from a file that may be authored or generated by an earlier stage.
 */
#include <cairo.h>
#include <fmt/format.h>

#include "pipeline/media/command.hpp"
#include "pipeline/media/source_node.hpp"
#include "pipeline/media/stage.hpp"

namespace quillon::pipeline {

namespace {

using engine::Node;

constexpr int framesPerSecond = 24;
constexpr float soundFadeSeconds = 1.5f;

std::string timeStamp(double seconds) {
    // Rounding to whole milliseconds comes first, so that it carries: 59.9996 seconds become
    // "00:01:00,000".
    const long milliseconds = std::lround(seconds * 1000.0);
    return fmt::format("{:02}:{:02}:{:02},{:03}", milliseconds / 3'600'000,
                       milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
}

/// A blank line ends a cue, so a caption's text may not hold one.
void requireOneCue(const Node& text) {
    const std::string_view written = text.text();
    // Blanks at the end are left out, since a YAML block may end in a line break that is no blank
    // line. A text of nothing but blanks is kept as one empty line and fails.
    const std::string_view kept = written.substr(0, written.find_last_not_of(" \t\n") + 1);
    for (std::size_t start = 0; start <= kept.size();) {
        const std::size_t end = std::min(kept.find('\n', start), kept.size());
        if (kept.substr(start, end - start).find_first_not_of(" \t\r") == std::string_view::npos) {
            text.fail("a caption cannot hold a blank line, which would end its cue");
        }
        start = end + 1;
    }
}

/// A caption has its times under "during", and its text under the name of each language.
void writeSubtitles(Job& job, const Node& captions) {
    std::map<std::string, std::string> byLanguage;
    int number = 0;
    for (const Node& caption : captions.items()) {
        const auto during = engine::Reader().read<engine::Vec2>(caption.at("during"));
        // Counted for all languages together, so a caption that lacks one leaves a gap in that
        // language's numbers.
        ++number;
        for (const Node& text : caption.entries()) {
            if (text.key() != "during") {
                requireOneCue(text);
                byLanguage[text.key()] +=
                    fmt::format("{}\n{} --> {}\n{}\n\n", number, timeStamp(during.x),
                                timeStamp(during.y), text.text());
            }
        }
    }
    for (const auto& [language, srt] : byLanguage) {
        const std::string name = job.source().stem();
        writeFile(
            streamingOutput(job, fmt::format("RawAssets/Subtitles/{}/{}.srt", language, name)),
            srt);
    }
}

Command encoder(const std::filesystem::path& music, float seconds,
                const std::filesystem::path& output) {
    // The order matters to ffmpeg: the options for raw frames stand before their input "-", and
    // those after the music apply to the output. Paths go in by add, as they may hold blanks. For
    // 30 seconds the fade starts at 28.5.
    return Command("ffmpeg -v error -y -f rawvideo -pixel_format bgr0")
        .addWords(fmt::format("-video_size {}x{} -framerate {} -i - -i", Stage::width,
                              Stage::height, framesPerSecond))
        .add(music)
        .addWords(fmt::format("-t {} -af afade=out:st={}:d={}", seconds, seconds - soundFadeSeconds,
                              soundFadeSeconds))
        .addWords("-c:v libx264 -preset veryfast -crf 19 -threads 2 -pix_fmt yuv420p -c:a aac")
        .add(output);
}

void buildVideo(Job& job) {
    const Node script = parseSource(job.source());
    script.allowOnly({"seconds", "music", "sky", "camera", "layers", "captions"});
    // Comes first, so that a faulty caption stops the step before filming.
    writeSubtitles(job, script.at("captions"));

    const auto seconds = static_cast<float>(script.at("seconds").number());
    const Stage stage(job, script);
    Picture frame(Stage::width, Stage::height);
    int filmed = 0;
    const auto nextFrame = [&]() -> std::string_view {
        // Worked out from the count and not summed up, so no error builds up. For 10 seconds,
        // frames 0 to 239 are filmed and 240 ends the input.
        const float time = static_cast<float>(filmed++) / framesPerSecond;
        if (time >= seconds) {
            return {};
        }
        stage.paint(frame, time);
        // Cairo may hold back drawing until it is flushed, so the pixels are read after that. The
        // answer points into `frame`, which the next call paints over.
        cairo_surface_flush(frame.surface());
        const auto size = cairo_image_surface_get_stride(frame.surface()) * Stage::height;
        return {reinterpret_cast<const char*>(cairo_image_surface_get_data(frame.surface())),
                static_cast<std::size_t>(size)};
    };
    encoder(findInput(job, script.at("music").text() + ".wav", script), seconds,
            streamingOutput(job, "RawAssets/Videos/" + job.source().stem().string() + ".mp4"))
        .feed(nextFrame);
}

const StepRegistration step({.suffix = ".video", .stage = 1, .run = buildVideo});

}  // namespace

}  // namespace quillon::pipeline
