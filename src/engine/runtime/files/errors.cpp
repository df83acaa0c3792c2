/*
 * Gives the files' own failures the form of the system's, a std::error_code, so that callers can
 * pass on and print either kind alike. Each function pairs one reason with the single category
 * object, whose message turns the number back into words.
 */
#include "engine/runtime/files/errors.hpp"

#include <string>

#include "engine/runtime/files/kept_aside.hpp"

namespace engine::files {

namespace {

/// Why a file that is named cannot be read, written or kept aside, where the system gives no reason
/// of its own.
class FileCategory : public std::error_category {
public:
    // Counts from 1, as an error_code of value 0 tests as no error.
    enum Reason { danglingLink = 1, keptAsideFull, partialTaken, dataFolderReplaced };

    const char* name() const noexcept override { return "files"; }
    std::string message(int reason) const override {
        switch (reason) {
            case danglingLink:
                return "it links to what is not there";
            case partialTaken:
                return "the hidden file that its writes go through is a link, or a name of another "
                       "file too, and is left as it is";
            case dataFolderReplaced:
                return "the data folder is no longer the one that this copy of the game started "
                       "on, and locked: it was moved or replaced while the game ran, and another "
                       "copy may be using the one there now";
            // Serves keptAsideFull, which is 2, and any number without a case of its own: a reason
            // added above without one would be reported with this text.
            default:
                return "its folder keeps no more than " + std::to_string(keptAsideCeiling) +
                       " damaged files, and this run kept aside all that it keeps";
        }
    }
};

std::error_code fileError(FileCategory::Reason reason) {
    // An error_code holds only a pointer to its category, and two are equal only if that address
    // is the same, so one object must serve every call and outlive the codes.
    static const FileCategory category;
    return {reason, category};
}

}  // namespace

std::error_code danglingLink() {
    return fileError(FileCategory::danglingLink);
}

std::error_code keptAsideFull() {
    return fileError(FileCategory::keptAsideFull);
}

std::error_code partialTaken() {
    return fileError(FileCategory::partialTaken);
}

std::error_code dataFolderReplaced() {
    return fileError(FileCategory::dataFolderReplaced);
}

}  // namespace engine::files
