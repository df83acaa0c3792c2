/*
 * Finds where generated sound banks lie and copies them over the ones in the streaming folder.
 * load picks the entry for the running platform, reads the source folder from a small text file
 * and sets allowReload only when that worked. reload relies on that flag and on the two paths, so
 * load must come first.
 */
#include "game/tuning/soundbank_paths.hpp"

#include <fstream>

#include "engine/runtime/files.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text made up of blanks has no first character to keep, and the substring arithmetic below
    // would fail on it.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

void requireFolder(const fs::path& source) {
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory does not exist or could not be found: " +
                                 source.string());
    }
}

}  // namespace

void SoundbankPaths::CopyInfo::describe(engine::TypeBuilder<CopyInfo>& type) {
    type.field("dataPathExtension", &CopyInfo::dataPathExtension)
        .field("streamingAssetsExtension", &CopyInfo::streamingAssetsExtension)
        .field("generatedResourcesExtension", &CopyInfo::generatedResourcesExtension)
        .field("platform", &CopyInfo::platform);
}

// allowReload is stored as a request, and load then replaces it in memory with whether the folders
// were found. The two resulting paths are not stored.
void SoundbankPaths::describe(engine::TypeBuilder<SoundbankPaths>& type) {
    type.field("allowReload", &SoundbankPaths::allowReload)
        .field("pathPairs", &SoundbankPaths::pathPairs);
}

void SoundbankPaths::load() {
    // Switches the flag off before the search, so the early returns below leave it off. Only the
    // successful end sets it again.
    if (!std::exchange(allowReload, false)) {
        return;
    }
    const auto pair =
        std::ranges::find(pathPairs, static_cast<int>(runningPlatform), &CopyInfo::platform);
    if (pair == pathPairs.end()) {
        return;
    }
    const fs::path streaming = engine::files::streamingDir();
    // These strings are joined as they are, so dataPathExtension must bring its own leading
    // separator. The same holds for streamingAssetsExtension below.
    const auto source =
        readSourcePathFromFile(streaming.parent_path().string() + pair->dataPathExtension,
                               pair->generatedResourcesExtension);
    if (source) {
        sourcePath = *source;
        targetPath = streaming.string() + pair->streamingAssetsExtension;
        allowReload = true;
    }
}

void SoundbankPaths::reload() const {
    if (allowReload) {
        // Checked before the removal: otherwise a missing source would cost the old banks without
        // giving new ones.
        requireFolder(sourcePath);
        // The copy skips files that exist, so old banks have to go first or they would stay in
        // place.
        fs::remove_all(targetPath);
        DirectoryCopy(sourcePath, targetPath, true);
    }
}

std::optional<fs::path> SoundbankPaths::readSourcePathFromFile(const fs::path& file,
                                                               const std::string& extension) {
    // A file that cannot be opened yields no lines, and the result is then empty, as it is when no
    // line has the key.
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first colon, so later ones stay in the value: "path: C:/banks" gives
        // "C:/banks". The first matching line wins.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && trimmed(line.substr(0, colon)) == "path") {
            // The path operator adds the separator here. An absolute extension would replace the
            // folder instead of extending it.
            return fs::path(trimmed(line.substr(colon + 1))) / extension;
        }
    }
    return std::nullopt;
}

void SoundbankPaths::DirectoryCopy(const fs::path& source, const fs::path& target,
                                   bool withSubfolders) {
    engine::log::info("{} {}", source.string(), target.string());
    requireFolder(source);
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path copy = target / entry.path().filename();
        if (!entry.is_directory()) {
            fs::copy_file(entry, copy, fs::copy_options::skip_existing);
        } else if (withSubfolders) {
            DirectoryCopy(entry, copy, true);
        }
    }
}

}  // namespace quillon
