/*
 * Runs a command as a child process, gathers what it prints in a file in memory, and polls until
 * it ends. The stored exit code is what marks the child as ended, and `isRunning` alone sets it,
 * so the other methods go through that one.
 */
#include "app/process.hpp"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace testing_support {

bool eventually(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Process::Process(Words command) : output_(memfd_create("output", MFD_CLOEXEC)) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    // The list of arguments has to end with a null pointer. The others point into `command`, which
    // outlives the call.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Both streams share one open file and so one position, which keeps their lines in the order
    // printed.
    posix_spawn_file_actions_adddup2(&files, output_, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, output_, STDERR_FILENO);
    const int error = posix_spawnp(&id_, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        // No destructor runs for an object whose constructor throws, so the file is closed here.
        close(output_);
        throw std::system_error(error, std::generic_category(), command.front());
    }
}

Process::~Process() {
    signal(SIGTERM);
    if (!eventually([this] { return !isRunning(); }, std::chrono::seconds(5))) {
        signal(SIGKILL);
        // Waits for the killed child to be collected, so that no zombie is left.
        exitCode();
    }
    close(output_);
}

bool Process::isRunning() {
    // A child can be collected once only, and its id may then go to another process, so nothing is
    // asked after that. An exit with 3 is kept as 3, a death by signal 9 as -9.
    if (int status = 0; !exitCode_ && waitpid(id_, &status, WNOHANG) == id_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return !exitCode_;
}

void Process::signal(int number) {
    if (isRunning()) {
        kill(id_, number);
    }
}

std::optional<int> Process::exitCode() {
    eventually([this] { return !isRunning(); });
    return exitCode_;
}

std::string Process::output() const {
    // Opening the file anew gives a position of its own, so reading starts at the beginning and
    // does not move the place where the child writes.
    std::ifstream file("/proc/self/fd/" + std::to_string(output_));
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace testing_support
