/*
 * Answers questions about the device from the engine's runtime, and opens web addresses in a
 * separate process.
 */
#include "platform/native/norvak_plugin.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace quillon {

namespace NorvakPlugin {

Activity getCurrentActivity() {
    return {engine::launchOptions().intent};
}

std::string getUUID() {
    return engine::device::id();
}

void NativeLog(const std::string& message) {
    engine::log::info("{}", message);
}

std::string SafeDataPath() {
    return engine::files::dataDir().string();
}

int CreateSymbolicLink(const std::string&, const std::string&) {
    return 0;
}

int DeleteSymlinksInFolder(const std::string&) {
    return 0;
}

void OpenAddress(const std::string& address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        engine::log::warning("\"{}\" is no web address", address);
        return;
    }
    engine::log::info("opening {}", address);
    // Without a window the address is only logged.
    if (engine::launchOptions().display != engine::Display::Window) {
        return;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    // The arguments go to the program directly, with no shell to interpret an "&" in the address.
    // The array needs writable characters, hence the local copies.
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        engine::log::warning("cannot start {}", program);
        return;
    }
    // Waiting collects the child's exit status, without which it would stay a zombie. The detached
    // thread keeps the caller from blocking, and holds its own copy of the id because it outlives
    // this call.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace NorvakPlugin

namespace AndroidTvChecker {

NorvakPlugin::Activity GetOrvexActivity() {
    return NorvakPlugin::getCurrentActivity();
}

bool IsAndroidOrFireTv() {
    return false;
}

}  // namespace AndroidTvChecker

}  // namespace quillon
