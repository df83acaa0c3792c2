#pragma once

#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {

struct BuildReport {
    int built = 0;
    int upToDate = 0;
    std::vector<std::string> errors;
};

/// Runs the steps on every source whose inputs changed since the last build, and deletes what
/// vanished sources left behind. A source that fails is reported and does not stop the others.
BuildReport buildContent(const Folders& folders, const std::vector<BuildStep>& steps);

}  // namespace quillon::pipeline
