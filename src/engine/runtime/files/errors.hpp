#pragma once

#include <system_error>

// For the files' own code: why a file that is named cannot be read, written or kept aside, where
// the system gives no reason of its own.
namespace engine::files {

std::error_code danglingLink();
std::error_code keptAsideFull();
std::error_code partialTaken();
std::error_code dataFolderReplaced();

}  // namespace engine::files
