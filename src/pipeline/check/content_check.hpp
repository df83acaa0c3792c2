#pragma once

#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

struct CheckReport {
    int files = 0;
    /// Each starts with its file, and with its line where that is known.
    std::vector<std::string> faults;
    /// The component types that no template places. Code may still add them.
    std::vector<std::string> unusedTypes;
};

/// Loads all the content, in a runtime of its own, and looks for what leads nowhere.
CheckReport checkContent(const Folders& folders);

}  // namespace quillon::pipeline
