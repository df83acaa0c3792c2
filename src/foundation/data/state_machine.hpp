/*
 * Holds a graph of states in which links name their targets by index into the machine's `states`.
 * Adding and removing links goes through the machine to the state they start from. Removing a
 * state shifts the indices behind it, so the machine has the remaining states correct their links
 * before it erases the entry. Both templates accept other link and node types, provided these
 * offer the members used here.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/type_builder.hpp"
#include "engine/math/geometry.hpp"

/// The description of a state machine as authoring tools edit it.
namespace quillon::StateMachine {

struct Connection {
    std::string name;
    // An index into `StateMachineData::states`, so it's tied to the order of that list.
    int targetStateIndex = 0;

    static void describe(engine::TypeBuilder<Connection>& type) {
        type.field("name", &Connection::name)
            .field("targetStateIndex", &Connection::targetStateIndex);
    }
};

template <class Link = Connection>
struct State {
    std::string name;
    std::vector<Link> connections;
    engine::Rect EditorPosition;

    void setName(std::string value) { name = std::move(value); }
    int Count() const { return static_cast<int>(connections.size()); }
    Link& operator[](int index) { return connections.at(index); }
    void addConnection(Link connection) { connections.push_back(std::move(connection)); }
    void resetWindowPos() { EditorPosition = {20, 20, 100, 50}; }

    // Gives the first link to that target, or null. The pointer lasts until `connections` is next
    // changed.
    Link* getConnectionFotTarget(int target) {
        const auto found = std::ranges::find(connections, target, &Link::targetStateIndex);
        return found == connections.end() ? nullptr : &*found;
    }

    bool removeConnection(int to) {
        const Link* found = getConnectionFotTarget(to);
        if (found) {
            // The distance from the start of the array turns the pointer into the iterator that
            // `erase` needs. Afterwards `found` dangles and serves just for the comparison with
            // null.
            connections.erase(connections.begin() + (found - connections.data()));
        }
        return found != nullptr;
    }

    /// Keeps the connections valid for after the state at `index` has left the machine.
    void stateWillBeRemoved(int index) {
        // Links to the leaving state must go before the others shift. With `index` 2, a link to 3
        // becomes 2, and erasing afterwards would take it as well.
        std::erase_if(connections,
                      [index](const Link& link) { return link.targetStateIndex == index; });
        for (Link& link : connections) {
            if (link.targetStateIndex > index) {
                --link.targetStateIndex;
            }
        }
    }

    static void describe(engine::TypeBuilder<State>& type) {
        type.field("name", &State::name)
            .field("connections", &State::connections)
            .field("EditorPosition", &State::EditorPosition);
    }
};

template <class Node = State<>, class Link = Connection>
struct StateMachineData {
    std::string name;
    std::vector<Node> states;

    int Count() const { return static_cast<int>(states.size()); }
    Node& operator[](int index) { return states.at(index); }
    // The reference is good until `states` next grows or loses an entry.
    Node& addState(Node state) { return states.emplace_back(std::move(state)); }

    /// Refuses a connection from a state to itself, and a second one between the same two.
    bool addConnection(Link connection, int from, int to) {
        // A refused connection leaves the machine unchanged. `from` must be a valid index, or `at`
        // throws.
        if (from == to || states.at(from).getConnectionFotTarget(to)) {
            return false;
        }
        // Overwrites whatever target the caller had put into the link.
        connection.targetStateIndex = to;
        states.at(from).addConnection(std::move(connection));
        return true;
    }

    bool removeConnection(int from, int to) { return states.at(from).removeConnection(to); }

    // A bad index throws before any link is altered.
    void removeState(int index) {
        const Node& leaving = states.at(index);
        for (Node& state : states) {
            // The leaving state is skipped because its own links vanish with it.
            if (&state != &leaving) {
                state.stateWillBeRemoved(index);
            }
        }
        states.erase(states.begin() + index);
    }

    static void describe(engine::TypeBuilder<StateMachineData>& type) {
        type.field("name", &StateMachineData::name).field("states", &StateMachineData::states);
    }
};

}  // namespace quillon::StateMachine
