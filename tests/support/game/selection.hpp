/*
 * Works out which arrow-key leans take the menu selection from one element to another. It searches
 * breadth first over the neighbours that the menu's own control finds, so the first route to reach
 * an element is a shortest one.
 */
#pragma once

#include <deque>
#include <map>
#include "engine/ui/selectable.hpp"
#include "menus/navigation/menu_control.hpp"
#include "menus/navigation/selection_cursor.hpp"

namespace testing_support {

/// The fewest leans that take the selection from one element to another. Throws when there are
/// none.
inline std::vector<engine::Vec2i> leansBetween(const engine::ui::Selectable& from,
                                               const engine::ui::Selectable& to) {
    using engine::ui::Selectable;
    using quillon::KXInput;
    using enum KXInput::Direction;
    const std::map<KXInput::Direction, engine::Vec2i> leans{
        {Left, {-1, 0}}, {Right, {1, 0}}, {Down, {0, -1}}, {Up, {0, 1}}};

    // Doubles as the record of visited elements. The start has an empty route, so asking for a way
    // to itself gives no leans.
    std::map<const Selectable*, std::vector<engine::Vec2i>> ways{{&from, {}}};
    for (std::deque open{&from}; !open.empty(); open.pop_front()) {
        for (const auto& [direction, lean] : leans) {
            const Selectable* next =
                quillon::KXMenuControlWithoutCursor::find(*open.front(), direction);
            // `emplace` copies the route so far and succeeds only on the first visit, which keeps
            // longer routes out and lets the search end where elements lead back to each other.
            if (next && ways.emplace(next, ways[open.front()]).second) {
                ways[next].push_back(lean);
                open.push_back(next);
            }
        }
    }
    if (!ways.contains(&to)) {
        throw std::runtime_error("the selection cannot reach " + to.object().name());
    }
    return ways[&to];
}

/// The element that the cursor is on.
inline engine::ui::Selectable& selectedElement() {
    return *quillon::KXMenuSelectionCursor::shared()
                ->selectedTransform->component<engine::ui::Selectable>();
}

}  // namespace testing_support

using testing_support::leansBetween;
using testing_support::selectedElement;
