/*
 * Keeps three maps that depend on each other: open packages, banks that were asked for, and sounds
 * that were used. A bank may be asked for before its package is there: loadBank counts the
 * request, and each successful loadPackage tries again for the banks that still have no content.
 * The sound cache fills on first use and shrinks to what the remaining banks name when one is
 * dropped. Files are looked up in the packages in the order of their paths.
 */
#include "engine/audio/bank_library.hpp"

#include <algorithm>
#include <set>

#include "engine/data/node.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/log.hpp"

namespace engine::audio {

namespace {

/// Longer sounds play from their package, a stretch at a time, rather than from memory.
constexpr float streamedBeyondSeconds = 8.0f;

}  // namespace

// Uses the overloads that report through an error code, so a missing file gives none instead of an
// exception.
std::optional<BankLibrary::FileStamp> BankLibrary::stampOf(const std::filesystem::path& file) {
    std::error_code sizeError;
    std::error_code timeError;
    const FileStamp stamp{std::filesystem::file_size(file, sizeError),
                          std::filesystem::last_write_time(file, timeError)};
    return sizeError || timeError ? std::nullopt : std::optional(stamp);
}

// The folder must exist already. It is searched after the base path and after those added earlier.
Result BankLibrary::addBasePath(const std::string& path) {
    if (!std::filesystem::is_directory(files::streamingDir() / path)) {
        return Result::FileNotFound;
    }
    furtherPaths_.push_back(path);
    return Result::Success;
}

Result BankLibrary::loadPackage(const std::string& fileName) {
    std::vector<std::string> folders{basePath_};
    folders.insert(folders.end(), furtherPaths_.begin(), furtherPaths_.end());
    // The first folder that has the package wins. A package that does not open moves the search
    // on, but a ReadError ends it, even if a later folder has a good copy.
    for (const std::string& folder : folders) {
        const std::filesystem::path file = files::streamingDir() / folder / fileName;
        try {
            // Each level asks for its world's package, and checking one reads all of it.
            const std::optional<FileStamp> stamp = stampOf(file);
            const auto open = packages_.find(file);
            // An open package is reused only while size and time of writing both match.
            if (!stamp || open == packages_.end() || open->second.checked != *stamp) {
                std::optional<PackFile> package = PackFile::open(file);
                if (!package) {
                    continue;
                }
                // The stamp was taken before the file was opened. If the file changes in between,
                // the stamp no longer matches at the next load, and the package is opened again.
                packages_.insert_or_assign(
                    file, OpenPackage{std::move(*package), stamp.value_or(FileStamp{})});
            }
        } catch (const ReadError& error) {
            log::warning("{}: {}", file.string(), error.what());
            return Result::InvalidFile;
        }
        for (auto& [name, bank] : banks_) {
            readIfPresent(name, bank);
        }
        return Result::Success;
    }
    return Result::FileNotFound;
}

// Banks keep their counts and content. Dropping the sounds also drops the failed ones, so they are
// looked for again in packages loaded later.
void BankLibrary::unloadAllPackages() {
    packages_.clear();
    sounds_.clear();
}

void BankLibrary::loadBank(const std::string& name) {
    WantedBank& bank = banks_[name];
    ++bank.loads;
    readIfPresent(name, bank);
}

// Loads and unloads must pair up: after two loads, the first unload only lowers the count to 1. An
// unknown name is ignored.
void BankLibrary::unloadBank(const std::string& name) {
    const auto bank = banks_.find(name);
    if (bank != banks_.end() && --bank->second.loads == 0) {
        banks_.erase(bank);
        forgetUnwantedSounds();
    }
}

// True also for a bank that failed to parse, since readIfPresent gives it empty content.
bool BankLibrary::isBankLoaded(const std::string& name) const {
    const auto bank = banks_.find(name);
    return bank != banks_.end() && bank->second.content;
}

// Three outcomes: a bank in no package stays without content and is tried again after the next
// package; a good one is kept and not read again; a broken one becomes an empty bank, so its error
// is logged once and not at every later package.
void BankLibrary::readIfPresent(const std::string& name, WantedBank& bank) const {
    if (bank.content) {
        return;
    }
    const std::string file = name + ".bank";
    try {
        if (const std::optional<Bytes> text = readFile(file)) {
            bank.content = Bank::parse(Node::parse(textOf(*text), file));
        }
    } catch (const DataError& error) {
        log::error("{}", error.what());
        bank.content = Bank();
    } catch (const ReadError& error) {
        log::error("{}: {}", file, error.what());
        bank.content = Bank();
    }
}

void BankLibrary::forgetUnwantedSounds() {
    std::set<std::string> wanted;
    for (const auto& [name, bank] : banks_) {
        if (bank.content) {
            std::ranges::copy(bank.content->soundNames(), std::inserter(wanted, wanted.end()));
        }
    }
    // Whatever plays holds its own sound, and goes on.
    std::erase_if(sounds_, [&](const auto& entry) { return !wanted.contains(entry.first); });
}

// Banks are searched in the order of their names, and the first with the event answers. The
// pointer is good until that bank is unloaded.
const Bank::Event* BankLibrary::findEvent(Id event) const {
    for (const auto& [name, bank] : banks_) {
        if (bank.content && bank.content->events.contains(event)) {
            return &bank.content->events.at(event);
        }
    }
    return nullptr;
}

std::shared_ptr<const Sound> BankLibrary::sound(const std::string& name) {
    // The entry is made before the sound is read. If reading fails it stays null, and later calls
    // return that null without another attempt or log line.
    const auto [entry, isNew] = sounds_.try_emplace(name);
    if (isNew) {
        try {
            const std::optional<PackFile::Entry> file = findEntry(name + ".wav");
            if (!file) {
                throw ReadError("no loaded package holds it");
            }
            PcmStream stream(*file);
            // Without a device nothing is heard, and nothing need be decoded.
            entry->second = stream.seconds() > streamedBeyondSeconds || mixer_->isSilent()
                                ? std::make_shared<Sound>(mixer_, *file, stream.seconds())
                                : std::make_shared<Sound>(mixer_, stream.rest());
        } catch (const ReadError& error) {
            log::error("{}.wav: {}", name, error.what());
        }
    }
    return entry->second;
}

std::optional<PackFile::Entry> BankLibrary::findEntry(const std::string& name) const {
    for (const auto& [path, package] : packages_) {
        if (std::optional<PackFile::Entry> entry = package.file.entry(name)) {
            return entry;
        }
    }
    return std::nullopt;
}

// The first package that holds the name decides. If reading from it throws, the others are not
// tried.
std::optional<Bytes> BankLibrary::readFile(const std::string& name) const {
    for (const auto& [path, package] : packages_) {
        if (package.file.contains(name)) {
            return package.file.read(name);
        }
    }
    return std::nullopt;
}

}  // namespace engine::audio
