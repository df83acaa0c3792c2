/*
 * Holds a value and a priority for each layer and passes one ruling value to the engine.
 * setTimeScale stores the layer first, then either recounts through minScale or, when the change
 * can only lower the result, sets the new value directly. topPriority_, kept from the last
 * recount, decides which way is taken.
 */
#include "foundation/time_scale.hpp"

#include <algorithm>
#include <utility>

#include "foundation/core.hpp"

namespace quillon {

TimeScaleManager::TimeScaleManager() {
    setTimeScale(KXTimeLevel::Menu, 1);
}

TimeScaleManager& TimeScaleManager::Shared() {
    return engine::shared<TimeScaleManager>();
}

void TimeScaleManager::SetTimeScale(KXTimeLevel level, float scale, int priority) {
    Shared().setTimeScale(level, scale, priority);
}

void TimeScaleManager::setTimeScale(KXTimeLevel level, float scale, int priority) {
    const timeScaleLevel old =
        std::exchange(timeScales_.at(static_cast<int>(level)), {scale, priority});
    const bool wasOnTop = old.priority == topPriority_;
    // A recount is needed when a higher priority appears, or when a ruling layer drops its
    // priority or raises its value: if the layer at 0.5 goes to 99, the next smallest, say 1,
    // takes over.
    if (priority > topPriority_ || (wasOnTop && (priority < topPriority_ || scale > old.value))) {
        setDirectScale(minScale());
        return;
    }
    const bool tightens = priority == topPriority_ && (!wasOnTop || scale < old.value);
    if (tightens && scale < engine::time::scale()) {
        setDirectScale(scale);
    }
}

// Also records the ruling priority in topPriority_. Negating the priority puts the highest first,
// and value decides between equals: with priority 1 at 0.8 and 0.5, and priority 0 at 0.2, the
// answer is 0.5.
float TimeScaleManager::minScale() {
    const timeScaleLevel& ruling = *std::ranges::min_element(
        timeScales_, {},
        [](const timeScaleLevel& layer) { return std::pair(-layer.priority, layer.value); });
    topPriority_ = ruling.priority;
    return ruling.value;
}

void TimeScaleManager::setDirectScale(float scale) {
    engine::time::setScale(scale);
}

void TimeScaleManager::printAllScales() {
    std::string table = fmt::format("{:>30}{:>12}", "scale", "priority");
    for (const timeScaleLevel& layer : Shared().timeScales_) {
        table += fmt::format("\n{:>30}{:>12}", layer.value, layer.priority);
    }
    engine::log::info("{}", table);
}

}  // namespace quillon
