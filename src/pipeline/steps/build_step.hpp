#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::pipeline {

/// Where a build reads and writes.
struct Folders {
    std::filesystem::path content;
    std::filesystem::path generated;
};

/// A mistake in a source file. The message starts with the file and, when known, the line.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, int line, std::string_view message);
};

/// One run of a step on one source file. It notes what the step reads and writes, which is how
/// the next build knows whether to run it again and what to delete once the source is gone.
class Job {
public:
    Job(Folders folders, std::filesystem::path source);

    const Folders& folders() const { return folders_; }
    const std::filesystem::path& source() const { return source_; }
    /// The source's path under the content folder with no extension: "/Quillon/Props/crow".
    std::string assetPath() const;

    /// Declares another file that the result depends on. It need not exist. A folder stands for
    /// everything below it.
    void dependOn(const std::filesystem::path& file);
    /// Declares, and answers, a file of the content folder: "/Shared/paper.svg".
    std::filesystem::path input(std::string_view path);
    /// Declares a file of the generated folder, makes its directory and answers where to write it.
    std::filesystem::path output(std::string_view path);

    const std::vector<std::filesystem::path>& inputs() const { return inputs_; }
    const std::vector<std::filesystem::path>& outputs() const { return outputs_; }

private:
    Folders folders_;
    std::filesystem::path source_;
    std::vector<std::filesystem::path> inputs_;
    std::vector<std::filesystem::path> outputs_;
};

/// Turns each source file of one kind into generated files. Jobs run on several threads at once,
/// and fail by throwing.
struct BuildStep {
    /// The end of the names of its source files: ".svg".
    std::string suffix;
    /// Raise it when the step's output changes, so that everything it made is made again.
    int version = 1;
    /// A step runs after all those of lower stages, and may read what they wrote.
    int stage = 0;
    std::function<void(Job&)> run;
};

/// The steps that `quillon-content build` runs.
std::vector<BuildStep>& registeredSteps();

/// Adds a step to the build. Define one in the step's own file:
///
///     const StepRegistration step({.suffix = ".rig", .run = buildRig});
struct StepRegistration {
    explicit StepRegistration(BuildStep step) { registeredSteps().push_back(std::move(step)); }
};

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace quillon::pipeline
