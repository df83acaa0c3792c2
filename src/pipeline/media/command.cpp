/*
 * Runs an external program, feeds its standard input and returns its standard output as a string.
 * Input travels over a socket pair, while output and error text collect in memory files that are
 * read after the program has ended. That order avoids a deadlock in which each side waits for the
 * other to read. A program that cannot start or does not end with status 0 becomes an exception.
 */
#include "pipeline/media/command.hpp"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <utility>

namespace quillon::pipeline {

namespace {

// Owns one descriptor and closes it on destruction. It cannot be copied, since two owners would
// close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {
        if (number < 0) {
            throw std::runtime_error("out of file descriptors");
        }
    }
    ~Descriptor() { close(number_); }
    Descriptor(const Descriptor&) = delete;

    operator int() const { return number_; }

private:
    int number_;
};

/// A file in memory. Unlike a pipe it never fills up, so nobody has to read while we write.
Descriptor scratchFile() {
    return Descriptor(memfd_create("output", MFD_CLOEXEC));
}

std::string contentOf(int file) {
    std::string bytes(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
    // Reads from offset 0 explicitly, because the seek above left the file position at the end.
    if (pread(file, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) {
        throw std::runtime_error("cannot read a scratch file");
    }
    return bytes;
}

/// Stops early, and without a signal, when the reader has gone.
void sendAll(int socket, const std::function<std::string_view()>& nextPiece) {
    for (std::string_view piece = nextPiece(); !piece.empty();) {
        const ssize_t sent = send(socket, piece.data(), piece.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            return;
        }
        // A send may take only part of a piece: if 3 of 10 bytes went out, the other 7 are tried
        // next. An empty piece ends the loop.
        piece = sent == std::ssize(piece) ? nextPiece() : piece.substr(sent);
    }
}

}  // namespace

// Splits at whitespace only, and quotes have no special meaning. An argument that contains spaces
// has to go through add.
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
    // The first call hands over the whole input and leaves it empty, so the second call ends the
    // feed.
    return feed([&input] { return std::exchange(input, {}); });
}

std::string Command::feed(const std::function<std::string_view()>& nextPiece) const {
    const Descriptor output = scratchFile();
    const Descriptor complaints = scratchFile();
    int ends[2] = {-1, -1};
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    const Descriptor ourEnd(ends[0]);
    // The temporary closes our copy of the child's end once the child has started. Were it kept
    // open, sending would not notice that the child had gone.
    const pid_t child = start(Descriptor(ends[1]), output, complaints);
    sendAll(ourEnd, nextPiece);
    // Gives the child its end of input. Without it, a program that reads to the end would never
    // exit, and the wait below would not return.
    shutdown(ourEnd, SHUT_WR);

    int status = 0;
    // A nonzero status covers both a failing exit code and death by a signal.
    if (waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error(arguments_[0] + " failed: " + contentOf(complaints));
    }
    return contentOf(output);
}

int Command::start(int input, int output, int complaints) const {
    std::vector<char*> arguments;
    for (const std::string& argument : arguments_) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    // The descriptors are close-on-exec, but the duplicates made here are not, so the child keeps
    // just its three standard streams from this set.
    posix_spawn_file_actions_adddup2(&redirections, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&redirections, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&redirections, complaints, STDERR_FILENO);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &redirections, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&redirections);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments_[0]);
    }
    return child;
}

}  // namespace quillon::pipeline
