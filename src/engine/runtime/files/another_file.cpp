/*
 * Keeps the game from reading or writing one of its files through a name that leads to another.
 * Reads look for a link before opening and for second names after; writes look at the name as it
 * stands, and a finding becomes a warning and a refusal.
 */
#include "engine/runtime/files/another_file.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/files/links.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace fs = std::filesystem;

Reading readDataFile(const fs::path& file, std::size_t ceiling) {
    if (std::optional<std::string> why = linkToAnother(file, gameFolders())) {
        return {.another = std::move(why)};
    }
    Reading reading = readUpTo(file, ceiling);
    // Both returns below drop what was just read and hand back the reason alone.
    if (reading.sharedFile) {
        const SecondNames::OtherNames others = secondNames().of(file, *reading.sharedFile);
        if (!others.names.empty()) {
            return {.another = fmt::format("is the file of {} too, under a second name",
                                           others.names.front().string())};
        }
        // Finding no other name settles the matter only when the search was whole.
        if (!others.whole) {
            return {.another = secondNameOf(file, others)};
        }
    }
    return reading;
}

std::optional<std::string> anotherAt(const fs::path& file, const IsOwnName& isOwn) {
    struct stat status {};
    // Looks at the name itself, where stat would follow a link and hide it. A failed look, as for
    // a file not yet made, holds no write back.
    if (::lstat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
        return linkToAnother(file, gameFolders());
    }
    // A link count of 1 rules out a second name, so the search is spared.
    return status.st_nlink > 1 ? secondNameAt(file, isOwn) : std::nullopt;
}

bool withholdsWrite(const fs::path& file, std::string_view change, const IsOwnName& isOwn) {
    const std::optional<std::string> why = anotherAt(file, isOwn);
    if (why) {
        log::warning(
            "{} is not saved: {}, which {}, is left as it is, and not written over while the "
            "game runs",
            change, file.string(), *why);
    }
    return why.has_value();
}

}  // namespace engine::files
