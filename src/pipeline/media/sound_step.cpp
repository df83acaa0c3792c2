/*
 * Makes sound files from recipes by running sox. Orchestra sums notes into one mono mix, layer by
 * layer, sends the mix through the recipe's effects, fits it to a loop or trims its end, and has
 * sox write the result. Samples travel to and from sox as raw 32-bit floats, with the channels
 * interleaved once there are two. Notes are made on first use and kept, so the recipes of one
 * source share them.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "pipeline/media/command.hpp"
#include "pipeline/media/score.hpp"
#include "pipeline/media/source_node.hpp"

namespace quillon::pipeline {

namespace {

using engine::Node;
using Samples = std::vector<float>;

constexpr int rate = 44100;
/// Loops are long and soft, and make up most of a package.
constexpr int loopRate = 22050;
constexpr std::string_view instrumentsFile = "/Sound/orchestra.instruments";
/// Room for a reverb to die away. What stays unused is trimmed again.
constexpr double tailSeconds = 3.0;
/// Keeps the effects, which work in integers, from clipping.
constexpr float effectsHeadroom = 0.25f;
constexpr float inaudible = 0.0007f;

std::size_t framesIn(double seconds, int framesPerSecond = rate) {
    return static_cast<std::size_t>(std::lround(seconds * framesPerSecond));
}

std::string rawFormat(int channels, int framesPerSecond = rate) {
    return fmt::format("-t f32 -r {} -c {} -", framesPerSecond, channels);
}

/// Repeatable, so that the same recipe gives the same noise.
Samples runSox(const std::string& arguments, const Samples& input = {}) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()),
                                 input.size() * sizeof(float));
    const std::string printed = Command("sox -R -V1").addWords(arguments).run(bytes);
    Samples samples(printed.size() / sizeof(float));
    std::memcpy(samples.data(), printed.data(), samples.size() * sizeof(float));
    return samples;
}

void mixInto(Samples& mix, const Samples& samples, std::size_t start, float gain) {
    mix.resize(std::max(mix.size(), start + samples.size()));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        mix[start + index] += samples[index] * gain;
    }
}

void normalise(Samples& samples, float peak) {
    const float loudest =
        samples.empty() ? 0.0f : std::abs(std::ranges::max(samples, {}, [](float sample) {
            return std::abs(sample);
        }));
    // Also catches an empty sound. Dividing by zero below would turn silent samples into values
    // that are no numbers.
    if (loudest == 0.0f) {
        throw std::runtime_error("the sound is silent");
    }
    for (float& sample : samples) {
        sample *= peak / loudest;
    }
}

/// Whatever rings on past the end of a loop sounds over its beginning, which hides the seam.
void wrapAround(Samples& samples, std::size_t length) {
    // The remainder folds in a tail longer than the loop itself: with a length of 4, sample 9
    // lands on 1. The length must be above zero and a multiple of the channels, or left and right
    // would mix. A sound shorter than the loop is filled up with silence.
    for (std::size_t index = length; index < samples.size(); ++index) {
        samples[index % length] += samples[index];
    }
    samples.resize(length);
}

void trimSilence(Samples& samples, std::size_t channels) {
    // Ends at the first audible sample from the back, so there must be one: the caller normalises
    // first, to a peak that has to reach `inaudible`. Rounding up then keeps whole frames, so 7
    // samples left in stereo become 8.
    while (std::abs(samples.back()) < inaudible) {
        samples.pop_back();
    }
    samples.resize((samples.size() + channels - 1) / channels * channels);
}

/// Plays recipes on the instruments, making each distinct note only once.
class Orchestra {
public:
    explicit Orchestra(const Node& instruments) : instruments_(instruments) {}

    void render(const Node& recipe, const std::filesystem::path& file) {
        recipe.allowOnly({"layers", "effects", "loop", "stereo", "peak"});
        Samples mix;
        for (const Node& layer : recipe.at("layers").items()) {
            playLayer(layer, mix);
        }
        const int channels = valueOr(recipe, "stereo", false) ? 2 : 1;
        const Node* loop = recipe.find("loop");
        const std::string format = rawFormat(channels, loop ? loopRate : rate);
        normalise(mix, effectsHeadroom);
        // The padding comes before the recipe's effects, so that they have silence to ring into.
        // They run after the change of channels and so can treat left and right apart.
        mix = runSox(fmt::format("{} {} pad 0 {} channels {} {}", rawFormat(1), format, tailSeconds,
                                 channels, valueOr<std::string>(recipe, "effects", "")),
                     mix);
        if (loop) {
            // In samples: a stereo loop of 2 seconds is 2 * 22050 * 2 = 88200 long.
            wrapAround(mix, framesIn(loop->number(), loopRate) * channels);
        }
        // Once more, since the effects and the wrapping may have changed the peak.
        normalise(mix, valueOr(recipe, "peak", 0.5f));
        if (!loop) {
            trimSilence(mix, channels);
        }
        Command("sox -R -V1 -D")
            .addWords(format + " -b 16 -e signed")
            .add(file)
            .run({reinterpret_cast<const char*>(mix.data()), mix.size() * sizeof(float)});
    }

private:
    void playLayer(const Node& layer, Samples& mix) {
        layer.allowOnly({"play", "notes", "length", "step", "at", "gain", "times"});
        const Score score = Score::parse(layer.at("notes").text());
        const double step = valueOr(layer, "step", 0.1);
        for (int pass = 0; pass < valueOr(layer, "times", 1); ++pass) {
            for (const Note& note : score.notes) {
                // With a step of 0.1 and a score of 8 steps, step 2 of the second pass starts 0.1
                // * (1 * 8 + 2) = 1 second after "at".
                const double start =
                    valueOr(layer, "at", 0.0) + step * (pass * score.steps + note.step);
                mixInto(mix, sound(layer.at("play").text(), note, valueOr(layer, "length", 0.3)),
                        framesIn(start), valueOr(layer, "gain", 1.0f));
            }
        }
    }

    const Samples& sound(const std::string& name, const Note& note, double length) {
        const Node* instrument = instruments_.find(name);
        if (!instrument) {
            throw std::runtime_error("unknown instrument " + name);
        }
        // The step is left out of the key, so a note that recurs is made once. A new entry is
        // empty, and a finished one never is, as normalise throws on an empty sound. References
        // into a map stay valid as more notes are added.
        Samples& samples = notes_[{name, note.hz, note.finalHz, length}];
        if (samples.empty()) {
            for (const Node& partial : instrument->items()) {
                const std::string effects = fillPlaceholders(partial.text(), note, length);
                mixInto(samples, runSox(fmt::format("-r {} -n {} {}", rate, rawFormat(1), effects)),
                        0, 1.0f);
            }
            normalise(samples, 1.0f);
        }
        return samples;
    }

    // Held by value, because buildSounds passes a temporary.
    const Node instruments_;
    std::map<std::tuple<std::string, double, double, double>, Samples> notes_;
};

void buildSounds(Job& job) {
    Orchestra orchestra(parseSource(job.input(instrumentsFile)));
    const Node recipes = parseSource(job.source());
    for (const Node& recipe : recipes.entries()) {
        try {
            orchestra.render(recipe, job.output(job.assetPath() + "/" + recipe.key() + ".wav"));
        } catch (const engine::DataError&) {
            // Already a fault of the data, so it goes on unchanged. Other exceptions, such as that
            // for a word that is no note, are blamed on the recipe.
            throw;
        } catch (const std::exception& mistake) {
            recipe.fail(mistake.what());
        }
    }
}

const StepRegistration step({.suffix = ".sounds", .version = 2, .run = buildSounds});

}  // namespace

}  // namespace quillon::pipeline
