/*
 * Gives build steps their shared ground: the list they register in, file reading and writing that
 * throws SourceError, and the Job through which a step finds its paths. Whatever passes through a
 * Job's input, output or dependOn is noted for the builder's ledger.
 */
#include "pipeline/steps/build_step.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/runtime/log.hpp"

namespace quillon::pipeline {

namespace fs = std::filesystem;

SourceError::SourceError(const fs::path& file, int line, std::string_view message)
    : std::runtime_error(
          engine::log::carried(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, message)
                                        : fmt::format("{}: {}", file.string(), message))) {}

// The source is its own first input, so editing it triggers a rebuild. inputs_ copies the member
// source_, which is declared, and so set, before it.
Job::Job(Folders folders, fs::path source)
    : folders_(std::move(folders)), source_(std::move(source)), inputs_{source_} {}

std::string Job::assetPath() const {
    return "/" + source_.lexically_relative(folders_.content).replace_extension().generic_string();
}

void Job::dependOn(const fs::path& file) {
    inputs_.push_back(file);
}

fs::path Job::input(std::string_view path) {
    // relative_path drops the leading slash; joined with it, the path would replace the content
    // folder.
    return inputs_.emplace_back(folders_.content / fs::path(path).relative_path());
}

fs::path Job::output(std::string_view path) {
    const fs::path file = folders_.generated / fs::path(path).relative_path();
    fs::create_directories(file.parent_path());
    return outputs_.emplace_back(file);
}

std::vector<BuildStep>& registeredSteps() {
    // Being local, the list is made on first use, so registrations in other files may run in any
    // order during start-up.
    static std::vector<BuildStep> steps;
    return steps;
}

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw SourceError(file, 0, "cannot be read");
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary);
    if (!stream.write(bytes.data(), std::ssize(bytes)).flush()) {
        throw SourceError(file, 0, "cannot be written");
    }
}

}  // namespace quillon::pipeline
