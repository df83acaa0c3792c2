#include "pipeline/media/command.hpp"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace quillon::pipeline {

namespace {

/// A file in memory. Unlike a pipe it never fills up, so nobody has to read while we wait.
class Scratch {
public:
    explicit Scratch(std::string_view content = {}) : descriptor_(memfd_create("io", MFD_CLOEXEC)) {
        if (pwrite(descriptor_, content.data(), content.size(), 0) != std::ssize(content)) {
            throw std::runtime_error("cannot make a scratch file");
        }
    }
    ~Scratch() { close(descriptor_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    int descriptor() const { return descriptor_; }

    std::string content() const {
        std::string bytes(static_cast<std::size_t>(lseek(descriptor_, 0, SEEK_END)), '\0');
        if (pread(descriptor_, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
            throw std::runtime_error("cannot read a scratch file");
        }
        return bytes;
    }

private:
    int descriptor_;
};

}  // namespace

Command& Command::addWords(std::string_view words) {
    std::istringstream stream{std::string(words)};
    for (std::string word; stream >> word;) {
        add(word);
    }
    return *this;
}

Command& Command::add(std::string argument) {
    arguments_.push_back(std::move(argument));
    return *this;
}

std::string Command::run(std::string_view input) const {
    std::vector<char*> arguments;
    for (const std::string& argument : arguments_) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    const Scratch in(input);
    const Scratch out;
    const Scratch complaints;
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    posix_spawn_file_actions_adddup2(&redirections, in.descriptor(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&redirections, out.descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&redirections, complaints.descriptor(), STDERR_FILENO);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &redirections, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&redirections);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments_[0]);
    }

    int status = 0;
    if (waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error(arguments_[0] + " failed: " + complaints.content());
    }
    return out.content();
}

}  // namespace quillon::pipeline
