/*
 * Reads the command line and runs one of three commands: build, check or preview. Options are
 * bound to local variables that parsing fills in, so those are declared before the parse and
 * outlive it. Each command ends in an exit status, and faults go to the error stream one per line.
 * Text that has not been escaped yet is escaped before it reaches the shared fault printer, which
 * prints lines as they are.
 */
#include <CLI/CLI.hpp>

#include "engine/runtime/command_line_answer.hpp"
#include "engine/runtime/log.hpp"
#include "pipeline/check/content_check.hpp"
#include "pipeline/preview/contact_sheet.hpp"
#include "pipeline/steps/builder.hpp"

namespace {

using namespace quillon::pipeline;

/// Prints lines that are already escaped as the log's are, such as the log's own.
int reportFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) {
        fmt::print(stderr, "{}\n", fault);
    }
    return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int build(const Folders& folders) {
    // While the build runs, informational log lines are dropped and the rest go to the error
    // stream. The handler is taken off again before the summary is printed.
    engine::log::redirect([](engine::log::Level level, std::string_view line) {
        if (level != engine::log::Level::Info) {
            fmt::print(stderr, "{}\n", line);
        }
    });
    const BuildReport report = buildContent(folders, registeredSteps());
    engine::log::redirect({});
    fmt::print("{} built, {} up to date, {} failed\n", report.built, report.upToDate,
               report.errors.size());
    std::vector<std::string> faults;
    for (const std::string& error : report.errors) {
        // Build errors arrive as raw text, unlike the faults of a check, which are passed on
        // unchanged.
        faults.push_back(engine::log::escaped(error));
    }
    return reportFaults(faults);
}

int check(const Folders& folders, bool listUnused) {
    const CheckReport report = checkContent(folders);
    if (listUnused) {
        fmt::print("{}\n", fmt::join(report.unusedTypes, "\n"));
    }
    // The faults come first so that the count ends the output. Both go to the error stream, which
    // leaves standard output to the list of unused types.
    const int status = reportFaults(report.faults);
    fmt::print(stderr, "{} files checked, {} faults\n", report.files, report.faults.size());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds and checks Quillon's content.");
    // Fallthrough lets the folder options follow the command's name, as in "build --content
    // folder". Subcommands inherit the setting when they are added, so it must be set before them.
    app.require_subcommand(1)->fallthrough();
    // These built-in folders stand unless an option replaces them. The sources must exist already,
    // while the output folder is not checked here.
    Folders folders{QUILLON_SOURCE_CONTENT, QUILLON_BUILT_CONTENT};
    app.add_option("--content", folders.content, "The sources")->check(CLI::ExistingDirectory);
    app.add_option("--generated", folders.generated, "Where built files go");

    const CLI::App* buildCommand = app.add_subcommand("build", "Build what has changed");

    bool listUnused = false;
    CLI::App* checkCommand = app.add_subcommand("check", "Load everything and report its faults");
    checkCommand->add_flag("--unused", listUnused, "List the component types that nothing places");

    std::filesystem::path source;
    std::filesystem::path picture;
    PreviewOptions options;
    CLI::App* preview = app.add_subcommand("preview", "Picture a sheet, a texture or a rig");
    preview->add_option("source", source, "An .svg or a .rig")
        ->required()
        ->check(CLI::ExistingFile);
    preview->add_option("picture", picture, "The PNG to write")->required();
    // A comma separates values, so "--only a,b" gives two names.
    preview->add_option("--only", options.only, "Drawings or clips to show")->delimiter(',');
    preview->add_option("--hide", options.hidden, "Nodes to leave out")->delimiter(',');
    preview->add_option("--zoom", options.zoom, "Pixels to the SVG unit")
        ->check(CLI::PositiveNumber);
    preview->add_option("--poses", options.poses, "Poses of each clip")->check(CLI::Range(1, 64));
    preview->add_option("--background", options.background, "A colour, as RRGGBB");

    try {
        engine::parseCommandLine(app, argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a request for help as a parse error, so this path is not only for
        // mistakes.
        return engine::answerCommandLine(app, error);
    }
    try {
        if (*buildCommand) {
            return build(folders);
        }
        if (*checkCommand) {
            return check(folders, listUnused);
        }
        // Exactly one subcommand is required, so with the other two ruled out this is the preview.
        Job job(folders, source);
        makeContactSheet(job, options).savePng(picture);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        return reportFaults({engine::log::escaped(error.what())});
    }
}
