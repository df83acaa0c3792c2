/*
 * Finds links through which reading or writing one name would reach the file or folder of another.
 * The links are grouped by fully resolved target, and each target is then compared with the links'
 * own folder, the kept folders and the other links of its group. A single path is judged by
 * gathering the visible links beside it and running the same grouping over them, so both answers
 * agree in wording. Nothing on the disk is changed.
 */
#include "engine/runtime/files/links.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "engine/runtime/files/names.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace fs = std::filesystem;

std::map<fs::path, std::string> linksToOtherFiles(const fs::path& folder,
                                                  const std::vector<fs::path>& files,
                                                  const std::vector<fs::path>& keptFolders) {
    std::error_code unknown;
    std::map<fs::path, std::vector<fs::path>> byTarget;
    for (const fs::path& file : files) {
        if (!isLink(file)) {
            continue;
        }
        // Resolving fails for a link whose target is missing or that loops, and such a link is
        // left out.
        if (fs::path target = fs::canonical(file, unknown); !unknown) {
            byTarget[std::move(target)].push_back(file);
        }
    }
    std::map<fs::path, std::string> astray;
    if (byTarget.empty()) {
        return astray;
    }
    const fs::path home = fs::canonical(folder, unknown);
    std::vector<fs::path> kept;
    for (const fs::path& each : keptFolders) {
        if (fs::path root = fs::canonical(each, unknown); !unknown) {
            kept.push_back(std::move(root));
        }
    }
    // Compares path components rather than text: from /data, /data2 is "../data2" and so outside,
    // while /data itself gives "." and counts as kept.
    const auto isKept = [&kept](const fs::path& target) {
        return std::ranges::any_of(kept, [&target](const fs::path& root) {
            const fs::path inside = target.lexically_relative(root);
            return !inside.empty() && *inside.begin() != "..";
        });
    };
    for (const auto& [target, sharing] : byTarget) {
        const bool folderLink = fs::is_directory(target, unknown);
        for (const fs::path& link : sharing) {
            // Tested before the kept folders, as this folder may be one of them and the nearer
            // reason should win.
            if (target.parent_path() == home) {
                astray[link] =
                    fmt::format("leads to {}, another {}", target.string(),
                                folderLink ? "folder beside it" : "file of its own folder");
            } else if (isKept(target)) {
                astray[link] = fmt::format("leads to {}, another {} that the game keeps",
                                           target.string(), folderLink ? "folder" : "file");
            } else if (sharing.size() > 1) {
                // No link names itself: of a, b and c sharing a target, a names b, while b and c
                // name a.
                const fs::path& other = link == sharing.front() ? sharing[1] : sharing.front();
                astray[link] = fmt::format("leads to {}, as {} does too", target.string(),
                                           other.filename().string());
            }
        }
    }
    return astray;
}

std::optional<std::string> linkToAnother(const fs::path& path,
                                         const std::vector<fs::path>& keptFolders) {
    if (!isLink(path)) {
        return std::nullopt;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<fs::path> links{path};
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Spelt as `path` is, which the answer is looked up by.
        const fs::path beside = path.parent_path() / entry->path().filename();
        // Were `path` listed twice, it would count as sharing its target with itself.
        if (beside != path && !beside.filename().string().starts_with('.') && isLink(beside)) {
            links.push_back(beside);
        }
    }
    std::map<fs::path, std::string> astray = linksToOtherFiles(folder, links, keptFolders);
    const auto found = astray.find(path);
    return found == astray.end() ? std::nullopt : std::optional(std::move(found->second));
}

}  // namespace engine::files
