/*
 * Turns a mid-level save into a graph of linked records, walking from the save down through its
 * states, statistics and values. Shared objects go through `once`, which keeps one record per
 * address and so preserves sharing and back links. Strings of members become records through
 * `recordOf`, and `instance`, `value` and `array` add those to `graph_` and hand back links.
 * Children are added while a parent's member list is being evaluated, so the root record is added
 * last. A writer serves a single save, because `write` moves its graph out.
 */
#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/save_graph.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon::save_graph {
namespace {

using nrbf::Record;
using Kind = Record::Kind;
using Members = std::initializer_list<std::pair<const char*, nrbf::Value>>;

// `Members` only views a temporary array, so it has to be read during the call and not stored. The
// order of the list becomes the order of the record's members.
Record recordOf(Kind kind, const char* className, Members members) {
    Record record{kind, className, {}, {}};
    for (const auto& [name, value] : members) {
        record.add(name, value);
    }
    return record;
}

class GraphWriter {
public:
    nrbf::Graph write(const MidLevelSave& save) {
        graph_.root = instance(classes::savedData, {{"state", once(save.state)},
                                                    {"path", save.path ? path(*save.path) : none}});
        // A member is not moved implicitly on return, so without the move the whole graph would be
        // copied.
        return std::move(graph_);
    }

private:
    static constexpr nrbf::Value none;

    /// Writes an object the first time that it is reached, and links to it from then on.
    template <class T>
    nrbf::Value once(const std::shared_ptr<T>& object) {
        if (!object) {
            return none;
        }
        if (const auto known = written_.find(object.get()); known != written_.end()) {
            return known->second;
        }
        // The link is reserved with an empty record before the object is converted. If state A
        // holds sub-level B and B's `parentState` is A, converting B finds A's link here and
        // stops; without the reservation the two would recurse without end.
        const nrbf::Link link = written_[object.get()] = graph_.add({});
        Record record = toRecord(*object);
        // The record is looked up by link only now, because converting the object may have added
        // many more records to the graph.
        graph_.at(link) = std::move(record);
        return link;
    }

    // If `currentLevelState` is also an entry of `subLevelStates`, both places link to the same
    // record. The dictionary itself belongs to this state alone, so it is added directly and not
    // through `once`.
    Record toRecord(const MapState& state) {
        return recordOf(Kind::instance, classes::mapState,
                        {{"_unsafe", state.Unsafe},
                         {"checkpoint", state.checkpoint},
                         {"currentLevelState", once(state.currentLevelState)},
                         {"_subLevelStates", graph_.add(toRecord(state.subLevelStates))},
                         {"parentState", once(state.parentState)}});
    }

    Record toRecord(const GameState& state) {
        const nrbf::Link coins =
            instance(classes::coinData, {{"checksum", state.coinData.checksum},
                                         {"bits", array(Kind::boolArray, state.coinData.bits)}});
        return recordOf(
            Kind::instance, classes::gameState,
            {{"states", state.states ? boxed(*state.states) : none},
             {"enabledControls", value(classes::controlType, {{enumValue, state.enabledControls}})},
             {"coinData", coins},
             {"chrPos", vector(state.chrPos)},
             {"chrPosForSuccess", vector(state.chrPosForSuccess)},
             {"dreamGatePos", vector(state.dreamGatePos)},
             {"success", state.success},
             {"timePassed", state.timePassed},
             {"statistics", once(state.statistics)},
             {"tutorialsAsked", state.tutorialsAsked}});
    }

    Record toRecord(const KXGameStatistics& run) {
        return recordOf(Kind::instance, classes::statistics,
                        {{"dieCount", run.dieCount},
                         {"mushroomSpent", run.mushroomSpent},
                         {"coinsCollected", run.coinsCollected},
                         {"deerSpiritEscorted", run.deerSpiritEscorted},
                         {"_subLevelSatistics", once(run._subLevelSatistics)},
                         {"parentStatistics", once(run.parentStatistics)},
                         {"succeed", run.succeed},
                         {"secretFound", run.secretFound},
                         {"breaksDreamworldAchievement", run.breaksDreamworldAchievement},
                         {"collectedHardCoins", array(Kind::intArray, run.collectedHardCoins)}});
    }

    // Flattens the map into alternating keys and values, in ascending key order: {2: a, 5: b}
    // becomes 2, a, 5, b. A null entry still takes its place as `none`, so the pairs stay aligned.
    template <class T>
    Record toRecord(const std::map<int, std::shared_ptr<T>>& dictionary) {
        Record record{Kind::objectArray, {}, {}, {}};
        for (const auto& [key, entry] : dictionary) {
            record.values.emplace_back(key);
            record.values.push_back(once(entry));
        }
        return record;
    }

    // Each state is dispatched on the type it holds. All overloads of `boxed` return
    // `nrbf::Value`, even those with a link or a plain bool at hand, because `std::visit` needs
    // one result type. A new alternative needs its own overload, or an implicit conversion could
    // pick the wrong one.
    nrbf::Value boxed(const SavedState::List& states) {
        Record record{Kind::objectArray, {}, {}, {}};
        for (const SavedState& state : states) {
            record.values.push_back(
                std::visit([this](const auto& held) { return this->boxed(held); }, state.value));
        }
        return graph_.add(std::move(record));
    }
    nrbf::Value boxed(const std::vector<bool>& flags) { return array(Kind::boolArray, flags); }
    nrbf::Value boxed(std::uint8_t state) {
        return value(classes::itemSpawnerState, {{enumValue, state}});
    }
    static nrbf::Value boxed(std::monostate) { return none; }
    static nrbf::Value boxed(bool flag) { return flag; }
    static nrbf::Value boxed(float number) { return number; }

    nrbf::Value path(const LevelPath& level) {
        return instance(classes::levelPath, {{"game", level.game},
                                             {"world", level.world},
                                             {"level", level.level},
                                             {"subLevel", level.subLevel}});
    }

    nrbf::Link vector(Vec2 point) {
        return value(classes::vector, {{"x", point.x}, {"y", point.y}});
    }

    template <class T>
    nrbf::Link array(Kind kind, const std::vector<T>& items) {
        Record record{kind, {}, {}, {}};
        // Copying each item into a `T` matters for `std::vector<bool>`, whose iteration yields
        // proxy objects; the copy turns them into real bools.
        for (const T item : items) {
            record.values.emplace_back(item);
        }
        return graph_.add(std::move(record));
    }

    nrbf::Link instance(const char* className, Members members) {
        return graph_.add(recordOf(Kind::instance, className, members));
    }

    // Differs from `instance` only in the record's kind. Each call adds a new record, so two equal
    // vectors do not share one.
    nrbf::Link value(const char* className, Members members) {
        return graph_.add(recordOf(Kind::inlineValue, className, members));
    }

    nrbf::Graph graph_;
    // Keyed by address alone, across all types, so the objects must stay alive and in place until
    // the write is done.
    std::map<const void*, nrbf::Link> written_;
};

}  // namespace

nrbf::Graph toGraph(const MidLevelSave& save) {
    return GraphWriter().write(save);
}

}  // namespace quillon::save_graph
