/*
 * Runs one named fuzzer under libFuzzer. Fuzzers register a factory by name in a shared map;
 * `LLVMFuzzerInitialize` picks one by an environment variable and keeps it in `chosen`, to which
 * `LLVMFuzzerTestOneInput` then passes input after input. The same fuzzer object serves the whole
 * run, so its state lasts from one input to the next.
 */
#include "fuzz/fuzzer.hpp"

#include <cstdlib>
#include <iostream>

#include "engine/runtime/files.hpp"

namespace quillon::fuzz {

namespace fs = std::filesystem;

Fuzzer::Fuzzer() {
    // The fixture would keep every line.
    if (!std::getenv("QUILLON_TEST_LOG")) {
        engine::log::redirect([](engine::log::Level, std::string_view) {});
    }
    restart();
}

std::map<std::string, Fuzzer::Factory>& Fuzzer::all() {
    // A local static is made at its first use, so registrations during static initialisation
    // cannot come before it.
    static std::map<std::string, Factory> byName;
    return byName;
}

bool Fuzzer::attempt(engine::FunctionRef<void()> work) {
    try {
        work();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Fuzzer::insist(bool condition, const char* expectation) {
    if (!condition) {
        // An abort makes libFuzzer report a crash and keep the input; an exception could be
        // swallowed by `attempt`.
        std::cerr << "Expected that " << expectation << '\n';
        std::abort();
    }
}

Fuzzer::Seeds Fuzzer::contentFiles(std::string_view extension) const {
    constexpr std::uintmax_t largestSeed = 4096;
    Seeds files;
    for (const fs::path& content : options.contentDirs) {
        for (const auto& entry : fs::recursive_directory_iterator(content)) {
            if (entry.path().extension() == extension && entry.file_size() <= largestSeed) {
                files.push_back(engine::files::read(entry.path()).value());
            }
        }
    }
    return files;
}

}  // namespace quillon::fuzz

namespace {

quillon::fuzz::Fuzzer* chosen = nullptr;

}  // namespace

/// QUILLON_FUZZER names the fuzzer to run. With QUILLON_SEEDS, its seeds are put in that folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto& all = quillon::fuzz::Fuzzer::all();
    const char* name = std::getenv("QUILLON_FUZZER");
    if (!name || !all.contains(name)) {
        for (const auto& [known, factory] : all) {
            std::cout << known << '\n';
        }
        // Without a name the list is the answer and counts as success; an unknown name is a
        // failure.
        std::exit(name ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    chosen = all.at(name)();
    if (const char* folder = std::getenv("QUILLON_SEEDS")) {
        int number = 0;
        for (const std::string& seed : chosen->seeds()) {
            engine::files::writeAtomically(fmt::format("{}/seed-{}", folder, ++number), seed);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosen->feed(std::string(engine::textOf({data, size})));
    return 0;
}
