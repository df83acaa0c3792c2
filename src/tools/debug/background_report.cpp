/*
 * Turns a map's background into a JSON tree and a tally, and writes both to the menu's log.
 * SceneReport walks depth first from the background root and raises `counts` on the way, so the
 * tally is complete only once the outer describe has returned.
 */
#include <nlohmann/json.hpp>

#include "game/level/map.hpp"
#include "tools/debug/debug_menu.hpp"

namespace quillon {

namespace {

using Json = nlohmann::ordered_json;

/// Describes a tree of objects, and counts what it meets in the order first met.
class SceneReport {
public:
    Json describe(const engine::SceneObject& object) {
        countIf(object.isActive(), "active");
        countIf(object.activeSelf(), "activeSelf");
        Json components = Json::array({describe(object.transform())});
        for (const engine::Component* component : object.allComponents()) {
            components.push_back(describe(*component));
        }
        Json children = Json::array();
        for (const engine::Transform* child : object.transform().children()) {
            children.push_back(describe(child->object()));
        }
        return {{"name", object.name()},
                {"active", object.isActive()},
                {"activeSelf", object.activeSelf()},
                {"components", components},
                {"children", children}};
    }

    Json counts = Json::object();

private:
    Json describe(const engine::Component& component) {
        countIf(component.enabled(), "enabled");
        // Type names share `counts` with the keys for the states.
        countIf(true, component.typeInfo().name());
        return {{"type", component.typeInfo().name()}, {"enabled", component.enabled()}};
    }

    void countIf(bool condition, const std::string& key) {
        if (condition) {
            // A key not met before starts from 0, so the third enabled component brings "enabled"
            // to 3.
            counts[key] = counts.value(key, 0) + 1;
        }
    }
};

}  // namespace

void DQBenchmark::logBackgroundInfo(const KXMap& map) {
    if (!map.backgroundRoot()) {
        return;
    }
    SceneReport report;
    const Json tree = report.describe(map.backgroundRoot()->object());
    // The tally comes first, a line for each key such as "enabled: 3". The tree follows as a
    // single line, as dump() without an indent adds no line breaks.
    for (const auto& count : report.counts.items()) {
        appendLine(count.key() + ": " + count.value().dump());
    }
    appendLine(tree.dump());
}

}  // namespace quillon
