#pragma once

#include <filesystem>

#include "foundation/core.hpp"

namespace quillon {

/// Lets a sound designer's test build pick up freshly generated sound banks.
struct SoundbankPaths {
    struct CopyInfo {
        std::string dataPathExtension;  ///< Names a file with a line "path: FOLDER".
        std::string streamingAssetsExtension;
        std::string generatedResourcesExtension;
        int platform = 0;

        static void describe(engine::TypeBuilder<CopyInfo>& type);
    };

    bool allowReload = false;
    std::vector<CopyInfo> pathPairs;
    std::filesystem::path sourcePath;
    std::filesystem::path targetPath;

    /// Finds both folders for the running platform, and turns `allowReload` off if it cannot.
    void load();
    /// Replaces the target folder by a copy of the source. Throws, with the target untouched,
    /// when the source is missing.
    void reload() const;

    static std::optional<std::filesystem::path> readSourcePathFromFile(
        const std::filesystem::path& file, const std::string& extension);
    /// Never overwrites.
    static void DirectoryCopy(const std::filesystem::path& source,
                              const std::filesystem::path& target, bool withSubfolders);

    static void describe(engine::TypeBuilder<SoundbankPaths>& type);
};

}  // namespace quillon
