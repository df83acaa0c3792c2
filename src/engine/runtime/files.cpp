#include "engine/runtime/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

fs::path userDataHome() {
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
        return home;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share";
}

struct DataFolder {
    DataFolder() : path(launchOptions().dataDir) {
        if (path.empty()) {
            path = userDataHome() / launchOptions().productName;
        }
        std::error_code error;
        if (fs::create_directories(path, error); error) {
            log::error("cannot make the data folder {}: {}", path.string(), error.message());
        }
    }

    fs::path path;
};

bool writeAndSync(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : written);
    }
    return ::fsync(descriptor) == 0;
}

}  // namespace

const fs::path& dataDir() {
    return shared<DataFolder>().path;
}

std::optional<fs::path> findContent(const fs::path& relative) {
    for (const fs::path& folder : launchOptions().contentDirs) {
        std::error_code ignored;
        if (fs::path candidate = folder / relative; fs::exists(candidate, ignored)) {
            return candidate;
        }
    }
    return std::nullopt;
}

fs::path streamingDir() {
    const auto& folders = launchOptions().contentDirs;
    const fs::path name = "Streaming";
    return findContent(name).value_or(folders.empty() ? name : folders.front() / name);
}

std::optional<std::string> read(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::ifstream stream(file, std::ios::binary);
    if (error || !stream) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!stream.read(bytes.data(), std::ssize(bytes))) {
        return std::nullopt;
    }
    return bytes;
}

void writeAtomically(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    const fs::path partial = file.parent_path() / ("." + file.filename().string() + ".partial");
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool done = descriptor >= 0 && writeAndSync(descriptor, bytes) &&
                      ::rename(partial.c_str(), file.c_str()) == 0;
    const int reason = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!done) {
        ::unlink(partial.c_str());
        throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
    }
}

}  // namespace engine::files
