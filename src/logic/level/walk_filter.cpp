/*
 * Takes the control scheme's one filter place if it is free; a filter that already holds it is not
 * displaced.
 */
#include "logic/level/walk_filter.hpp"

#include "game/context/level_context.hpp"
#include "input/schemes/base_control.hpp"

namespace quillon {

bool WalkFilter::claimControls() {
    KXBaseControl& scheme = *KXLevelContext::Shared()->GrowthManager();
    if (!scheme.hasControlFilter()) {
        scheme.controlFilter = this;
    }
    return scheme.controlFilter == this;
}

}  // namespace quillon
