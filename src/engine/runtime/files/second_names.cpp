#include "engine/runtime/files/second_names.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/files/links.hpp"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

/// Where the name itself stands, not what it may link to.
fs::path nameItself(const fs::path& file) {
    std::error_code unknown;
    return fs::weakly_canonical(file.parent_path(), unknown) / file.filename();
}

}  // namespace

std::vector<fs::path> OtherNames::of(const fs::path& file, FileIdentity identity) {
    if (!std::exchange(walked_, true)) {
        for (const fs::path& root : gameFolders()) {
            gather(root, true);
        }
    }
    gather(file.parent_path(), false);
    const auto [from, to] = names_.equal_range(identity);
    std::vector<fs::path> candidates;
    for (auto name = from; name != to; ++name) {
        candidates.push_back(name->second);
    }
    std::ranges::stable_sort(candidates, {}, [&file](const fs::path& name) {
        return std::tuple(name.parent_path() != file.parent_path(), name);
    });
    std::set<fs::path> seen{nameItself(file)};
    std::vector<fs::path> others;
    for (fs::path& name : candidates) {
        if (seen.insert(nameItself(name)).second) {
            others.push_back(std::move(name));
        }
    }
    return others;
}

void OtherNames::gather(const fs::path& folder, bool inner) {
    if (!folders_.insert(folder).second) {
        return;
    }
    const auto take = [this](const fs::path& name) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1) {
            names_.emplace(FileIdentity(status.st_dev, status.st_ino), name);
        }
    };
    std::error_code error;
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    if (inner) {
        for (fs::recursive_directory_iterator
                 entry(listed, fs::directory_options::skip_permission_denied, error),
             end;
             !error && entry != end; entry.increment(error)) {
            take(entry->path());
        }
        return;
    }
    for (fs::directory_iterator entry(listed, error), end; !error && entry != end;
         entry.increment(error)) {
        take(folder / entry->path().filename());
    }
}

std::optional<std::string> secondNameOf(const fs::path& file, const std::vector<fs::path>& others,
                                        const IsOwnName& isOwn) {
    for (const fs::path& other : others) {
        if (!isOwn || !isOwn(other)) {
            return fmt::format("is the file of {} too, under a second name",
                               other.parent_path() == file.parent_path() ? other.filename().string()
                                                                         : other.string());
        }
    }
    return std::nullopt;
}

std::optional<std::string> secondNameAt(const fs::path& file, const IsOwnName& isOwn) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink < 2) {
        return std::nullopt;
    }
    OtherNames names;
    return secondNameOf(file, names.of(file, {status.st_dev, status.st_ino}), isOwn);
}

std::optional<std::string> anotherAt(const fs::path& file, const IsOwnName& isOwn) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        return linkToAnother(file, gameFolders());
    }
    return status.st_nlink > 1 ? secondNameAt(file, isOwn) : std::nullopt;
}

}  // namespace engine::files
