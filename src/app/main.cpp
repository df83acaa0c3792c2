#include <cctype>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "app/command_line.hpp"
#include "engine/core.hpp"
#include "engine/render/message_box.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"

namespace {

constexpr const char* firstScene = "main";

/// Started from the desktop, the player sees no log, and is shown why the game does not start. A
/// run that another program starts for an intent, or to end after a time, has no one to close the
/// box, which would hold it up for ever.
void showInABox(const engine::LaunchOptions& options, std::string message) {
    const bool unattended = !options.intent.empty() || options.closeAfter > 0.0f;
    if (options.display != engine::Display::Window || unattended) {
        return;
    }
    message.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(message.front())));
    engine::screen::showMessageBox(options.productName, message + ".");
}

/// Answers false, having said why, where another copy of the game is using the data folder.
bool play(const engine::LaunchOptions& options) {
    const std::filesystem::path& content = options.contentDirs.front();
    if (!std::filesystem::is_directory(content / "Scenes")) {
        throw std::runtime_error("the game's content is not in " + content.string());
    }

    std::optional<engine::Runtime> runtime;
    try {
        runtime.emplace(options);
    } catch (const engine::files::DataFolderInUse& refusal) {
        engine::log::error("{}", refusal.what());
        showInABox(options, refusal.what());
        return false;
    }
    engine::quitOnSignals();
    if (!engine::load<engine::SceneObject>(std::string("Scenes/") + firstScene)) {
        throw std::runtime_error("the first scene in " + content.string() + " cannot be read");
    }
    engine::loadScene(firstScene);
    runtime->run();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const auto request = quillon::readCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&request)) {
        return *exitCode;
    }
    bool played = false;
    engine::guarded(nullptr, [&] { played = play(std::get<engine::LaunchOptions>(request)); });
    return played && !engine::quitFailed() ? EXIT_SUCCESS : EXIT_FAILURE;
}
