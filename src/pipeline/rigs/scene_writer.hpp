#pragma once

#include "pipeline/rigs/timeline.hpp"

namespace quillon::pipeline {

/// The XML of a cut-out scene that shows the timeline.
std::string writeScene(const Rig& rig, const Timeline& timeline);

}  // namespace quillon::pipeline
