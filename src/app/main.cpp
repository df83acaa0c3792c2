#include <csignal>
#include <cstdlib>

#include "app/command_line.hpp"
#include "engine/core.hpp"

namespace {

constexpr const char* firstScene = "main";

void play(const engine::LaunchOptions& options) {
    const std::filesystem::path& content = options.contentDirs.front();
    if (!std::filesystem::is_directory(content / "Scenes")) {
        throw std::runtime_error("the game's content is not in " + content.string());
    }

    engine::Runtime runtime(options);
    engine::quitOnSignals();
    if (!engine::load<engine::SceneObject>(std::string("Scenes/") + firstScene)) {
        throw std::runtime_error("the first scene in " + content.string() + " cannot be read");
    }
    engine::loadScene(firstScene);
    runtime.run();
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const auto request = quillon::readCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&request)) {
        return *exitCode;
    }
    const bool played =
        engine::guarded(nullptr, [&] { play(std::get<engine::LaunchOptions>(request)); });
    return played && !engine::quitFailed() ? EXIT_SUCCESS : EXIT_FAILURE;
}
