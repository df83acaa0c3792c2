/*
 * Rebuilds a mid-level save from the records of an object graph, checking the class, member and
 * kind of what it reads and throwing a FormatError at the first mismatch. Game states, statistics
 * and tables of sublevels may be shared, so each sort has a map from link to object, and a second
 * link to one gives the same pointer again. Arrays are the opposite, and a second read of one is
 * refused. Statistics can refer to each other both upwards and downwards, so they enter their map
 * before their members are read, and their families are checked once the whole graph is built.
 */
#include <set>

#include "game/context/level_progress_manager.hpp"
#include "game/level/game_state.hpp"
#include "game/save/save_graph.hpp"
#include "platform/storage/game_statistics.hpp"
#include "platform/storage/saved_count.hpp"

namespace quillon::save_graph {
namespace {

using nrbf::expect;
using nrbf::Link;
using nrbf::Record;
using Kind = Record::Kind;

/// Far beyond any real save, and far below what would exhaust the stack.
constexpr int maxDepth = 32;

void require(bool condition, const char* problem) {
    if (!condition) {
        throw nrbf::FormatError(std::string("mid-level save: ") + problem);
    }
}

bool isNull(const nrbf::Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Throws both when the member is absent and when it holds another kind; nothing is converted, so
// an int does not pass for a float.
template <class T>
T member(const Record& record, std::string_view name) {
    return expect<T>(record.member(name));
}

int count(const Record& record, std::string_view name) {
    const int value = member<int>(record, name);
    require(isBelievableCount(value), "a count is out of all proportion");
    return value;
}

/// The game walks up through parents and down through sublevels, so neither may go round.
void requireFiniteFamily(const KXGameStatistics& run) {
    int depth = 0;
    // The run itself counts as the first, so a chain of 31 passes and the 32nd throws. A ring
    // never reaches a null parent and so runs into the same limit.
    for (const KXGameStatistics* above = &run; above; above = above->parentStatistics.get()) {
        require(++depth < maxDepth, "statistics are their own parent");
    }
    std::set<const KXGameStatistics*> seen;
    for (std::vector pending{&run}; !pending.empty();) {
        const KXGameStatistics* next = pending.back();
        pending.pop_back();
        // The null test comes first, as an entry of a table may be null. The set refuses more than
        // rings: a run listed under two indexes is also reached twice, and throws.
        require(next && seen.insert(next).second, "a sublevel is missing or repeated");
        if (next->_subLevelSatistics) {
            for (const auto& [index, inner] : *next->_subLevelSatistics) {
                pending.push_back(inner.get());
            }
        }
    }
}

class GraphReader {
public:
    explicit GraphReader(const nrbf::Graph& graph) : graph_(graph) {}

    MidLevelSave read() {
        try {
            const Record& root = instance(graph_.root, classes::savedData);
            MidLevelSave save{mapState(root.member("state"), 0), path(root.member("path"))};
            // This has to wait for the whole graph, since during the reading a run taken from the
            // map may still lack its parent or its sublevels.
            for (const auto& [link, run] : statistics_) {
                requireFiniteFamily(*run);
            }
            return save;
        } catch (const nrbf::FormatError&) {
            // A ring of parents would otherwise never be freed.
            for (const auto& [link, run] : statistics_) {
                run->parentStatistics.reset();
            }
            throw;
        }
    }

private:
    std::shared_ptr<MapState> mapState(const nrbf::Value& value, int depth) {
        if (isNull(value)) {
            return nullptr;
        }
        // Map states are not kept in a map like the others, so this limit is what bounds the chain
        // of parents: depths 0 to 31 are read, and one more throws.
        require(depth < maxDepth, "a state is its own parent");
        const Record& record = instance(value, classes::mapState);
        const auto state = std::make_shared<MapState>();
        state->Unsafe = member<bool>(record, "_unsafe");
        state->checkpoint = member<int>(record, "checkpoint");
        state->currentLevelState = gameState(record.member("currentLevelState"));
        forEachEntry(record.member("_subLevelStates"), [&](int key, const nrbf::Value& entry) {
            // If a key occurs twice, the later entry replaces the earlier.
            state->subLevelStates[key] = gameState(entry);
        });
        state->parentState = mapState(record.member("parentState"), depth + 1);
        return state;
    }

    std::shared_ptr<GameState> gameState(const nrbf::Value& value) {
        if (isNull(value)) {
            return nullptr;
        }
        const Record& record = instance(value, classes::gameState);
        // The lookup adds an empty slot, and the reference lets it be filled below. A level that
        // is both the current one and a sublevel thus stays a single object.
        std::shared_ptr<GameState>& state = gameStates_[expect<Link>(value)];
        if (state) {
            return state;
        }
        state = std::make_shared<GameState>();
        // A null leaves the states unset, which is not the same as an empty list.
        if (const nrbf::Value& states = record.member("states"); !isNull(states)) {
            state->states = stateList(states, 0);
        }
        // An enumeration is a record of its own with a single member, so its number lies one step
        // further in than a plain int.
        state->enabledControls = member<int>(
            instance(record.member("enabledControls"), classes::controlType), enumValue);
        const Record& coins = instance(record.member("coinData"), classes::coinData);
        state->coinData.checksum = member<int>(coins, "checksum");
        state->coinData.bits = items<bool>(coins.member("bits"), Kind::boolArray);
        state->chrPos = vector(record.member("chrPos"));
        state->chrPosForSuccess = vector(record.member("chrPosForSuccess"));
        state->dreamGatePos = vector(record.member("dreamGatePos"));
        state->success = member<bool>(record, "success");
        state->timePassed = member<float>(record, "timePassed");
        state->statistics = statistics(record.member("statistics"), 0);
        state->tutorialsAsked = member<bool>(record, "tutorialsAsked");
        return state;
    }

    std::shared_ptr<KXGameStatistics> statistics(const nrbf::Value& value, int depth) {
        if (isNull(value)) {
            return nullptr;
        }
        require(depth < maxDepth, "statistics are nested too deeply");
        const Record& record = instance(value, classes::statistics);
        // The recursion below adds more entries while this reference is held, which is valid
        // because inserting into a std::map does not move its elements.
        std::shared_ptr<KXGameStatistics>& run = statistics_[expect<Link>(value)];
        if (run) {
            return run;
        }
        // In the map before any member is read: a sublevel that names this run as its parent finds
        // the unfinished object and takes its pointer, where it would otherwise read the run again
        // without end.
        run = std::make_shared<KXGameStatistics>();
        run->dieCount = count(record, "dieCount");
        run->mushroomSpent = count(record, "mushroomSpent");
        run->coinsCollected = count(record, "coinsCollected");
        run->deerSpiritEscorted = count(record, "deerSpiritEscorted");
        run->_subLevelSatistics = subLevels(record.member("_subLevelSatistics"), depth + 1);
        run->parentStatistics = statistics(record.member("parentStatistics"), depth + 1);
        run->succeed = member<bool>(record, "succeed");
        run->secretFound = count(record, "secretFound");
        run->breaksDreamworldAchievement = member<bool>(record, "breaksDreamworldAchievement");
        run->collectedHardCoins = items<int>(record.member("collectedHardCoins"), Kind::intArray);
        return run;
    }

    std::shared_ptr<KXGameStatistics::SubLevels> subLevels(const nrbf::Value& value, int depth) {
        if (isNull(value)) {
            return nullptr;
        }
        std::shared_ptr<KXGameStatistics::SubLevels>& runs = subLevels_[expect<Link>(value)];
        // A table shared by two runs is read once and then taken from the map, so its array does
        // not count as used twice. It is also stored before its entries are read, so an entry that
        // leads back to it finds it.
        if (!runs) {
            runs = KXGameStatistics::makeSubLevels();
            forEachEntry(value, [&](int key, const nrbf::Value& entry) {
                (*runs)[key] = statistics(entry, depth);
            });
        }
        return runs;
    }

    SavedState::List stateList(const nrbf::Value& value, int depth) {
        require(depth < maxDepth, "states are nested too deeply");
        SavedState::List states;
        for (const nrbf::Value& entry : array(value, Kind::objectArray)) {
            states.push_back(savedState(entry, depth));
        }
        return states;
    }

    SavedState savedState(const nrbf::Value& value, int depth) {
        if (isNull(value)) {
            return {};
        }
        // Only flags and floats stand in the list as plain values. A bare int or byte falls
        // through to the switch, where expect refuses it because it is not a link.
        if (const bool* flag = std::get_if<bool>(&value)) {
            return {*flag};
        }
        if (const float* number = std::get_if<float>(&value)) {
            return {*number};
        }
        switch (graph_.at(expect<Link>(value)).kind) {
            case Kind::boolArray:
                return {items<bool>(value, Kind::boolArray)};
            case Kind::objectArray:
                return {stateList(value, depth + 1)};
            default:
                // A pickup's state is stored as an enumeration record. An int array also comes
                // here, and is refused because its class name is empty.
                return {
                    member<std::uint8_t>(instance(value, classes::itemSpawnerState), enumValue)};
        }
    }

    std::optional<LevelPath> path(const nrbf::Value& value) const {
        if (isNull(value)) {
            return std::nullopt;
        }
        const Record& record = instance(value, classes::levelPath);
        return LevelPath{member<int>(record, "game"), member<int>(record, "world"),
                         member<int>(record, "level"), member<int>(record, "subLevel")};
    }

    Vec2 vector(const nrbf::Value& value) const {
        const Record& record = instance(value, classes::vector);
        return {member<float>(record, "x"), member<float>(record, "y")};
    }

    void forEachEntry(const nrbf::Value& dictionary,
                      engine::FunctionRef<void(int, const nrbf::Value&)> visit) {
        const std::vector<nrbf::Value>& pairs = array(dictionary, Kind::objectArray);
        // Keys and values alternate: the items 4, A, 7, B lead to the visits (4, A) and (7, B),
        // while five items would leave a key alone and are refused. An empty array makes no visit.
        require(pairs.size() % 2 == 0, "a key has no value");
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            visit(expect<int>(pairs[i]), pairs[i + 1]);
        }
    }

    template <class T>
    std::vector<T> items(const nrbf::Value& value, Kind kind) {
        std::vector<T> result;
        // The kind of the array does not vouch for its items, so each goes through expect and
        // throws if it is of another type.
        std::ranges::transform(array(value, kind), std::back_inserter(result), &expect<T>);
        return result;
    }

    /// Each is read only once, so that a small stream cannot unfold into a huge save.
    const std::vector<nrbf::Value>& array(const nrbf::Value& value, Kind kind) {
        const Link link = expect<Link>(value);
        require(graph_.at(link).kind == kind, "an array is of the wrong kind");
        // An empty array counts as well, so two lists may not share one even when there is nothing
        // in it.
        require(arraysRead_.insert(link).second, "an array is used twice");
        return graph_.at(link).values;
    }

    const Record& instance(const nrbf::Value& value, std::string_view className) const {
        const Record& record = graph_.at(expect<Link>(value));
        // Compares the name alone, whether the record is inline or not. An array's class name is
        // empty and so matches none of the classes.
        require(record.className == className, "an object is of the wrong class");
        return record;
    }

    const nrbf::Graph& graph_;
    std::set<Link> arraysRead_;
    std::map<Link, std::shared_ptr<GameState>> gameStates_;
    std::map<Link, std::shared_ptr<KXGameStatistics>> statistics_;
    std::map<Link, std::shared_ptr<KXGameStatistics::SubLevels>> subLevels_;
};

}  // namespace

MidLevelSave fromGraph(const nrbf::Graph& graph) {
    // Each call gets a reader of its own, since the arrays marked as read and the maps of objects
    // hold for one graph only.
    return GraphReader(graph).read();
}

}  // namespace quillon::save_graph
