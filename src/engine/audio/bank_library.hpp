#pragma once

#include <filesystem>

#include "engine/audio/audio.hpp"
#include "engine/audio/bank.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/data/pack.hpp"

namespace engine::audio {

/// The loaded packages, and the banks that were asked for from them.
///
/// A package is a Pack that holds "NAME.bank" for each of its banks, and "NAME.wav" for each sound.
/// Packages stay on disk: a sound is read and decoded when it is first played, and kept while a
/// loaded bank may play it. A long one is decoded as it plays.
class BankLibrary {
public:
    explicit BankLibrary(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

    void setBasePath(std::string path) { basePath_ = std::move(path); }
    Result addBasePath(const std::string& path);
    Result loadPackage(const std::string& fileName);
    void unloadAllPackages();

    void loadBank(const std::string& name);
    void unloadBank(const std::string& name);
    bool isBankLoaded(const std::string& name) const;

    /// Null when no loaded bank has it.
    const Bank::Event* findEvent(Id event) const;
    /// None, after one log line, when it is missing or damaged.
    std::shared_ptr<const Sound> sound(const std::string& name);

private:
    struct WantedBank {
        int loads = 0;
        std::optional<Bank> content;
    };

    std::optional<PackFile::Entry> findEntry(const std::string& name) const;
    /// Throws `ReadError` when the package that holds it can no longer be read.
    std::optional<Bytes> readFile(const std::string& name) const;
    void readIfPresent(const std::string& name, WantedBank& bank) const;
    void forgetUnwantedSounds();

    /// Tells whether a file on disk is still the one that was checked.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const FileStamp&) const = default;
    };
    struct OpenPackage {
        PackFile file;
        FileStamp checked;
    };

    /// None when the file cannot be looked at.
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);

    std::shared_ptr<Mixer> mixer_;
    std::string basePath_ = defaultBasePath;
    std::vector<std::string> furtherPaths_;
    std::map<std::filesystem::path, OpenPackage> packages_;
    std::map<std::string, WantedBank> banks_;
    std::map<std::string, std::shared_ptr<const Sound>> sounds_;
};

}  // namespace engine::audio
