#pragma once

#include <variant>

#include "engine/runtime/runtime.hpp"

namespace quillon {

/// The options to start with, or the exit code once help, the version or a complaint is printed.
std::variant<engine::LaunchOptions, int> readCommandLine(int argc, char** argv);

}  // namespace quillon
