/*
 * Reads a rig's YAML, with the rigs that it extends, into a Rig whose nodes and clips refer to
 * each other by number. Entry wraps a YAML value with its name and file, so that a failure can
 * point at its line, and Section merges named entries across files. RigReader works in two stages:
 * its constructor gathers the raw sections, the extended rig first, and read() then resolves them.
 * The order in read() matters, since poses add drawings to nodes already read and groups look at
 * finished clips.
 */
#include "pipeline/rigs/rig.hpp"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>

#include "engine/data/node.hpp"

namespace quillon::pipeline {
namespace {

namespace fs = std::filesystem;

// Bounds both chains of `extends` and poses that bring in other poses, so that a loop ends in an
// error and not in endless recursion.
constexpr int deepestNesting = 16;

/// A piece of YAML that knows where it was written.
struct Entry {
    std::string name;
    YAML::Node yaml;
    fs::path file;

    // Absent and null count the same: `base:` with nothing after it reads like no `base` at all.
    explicit operator bool() const { return yaml.IsDefined() && !yaml.IsNull(); }

    Entry operator[](const std::string& key) const {
        // Asking a scalar, a list or an empty entry for a key gives an empty entry, so lookups can
        // be chained and a group may be a bare clip name.
        if (!yaml.IsMap()) {
            return {key, YAML::Node(), file};
        }
        // A key of the map itself wins over one from a merge key. The lookup then goes on inside
        // the merged map, which may have a merge key of its own.
        if (!yaml[key] && yaml["<<"]) {
            return (*this)["<<"][key];
        }
        // For an absent key yaml-cpp returns an invalid node that throws when its type is asked
        // for, so a null node takes its place.
        return {key, yaml[key] ? yaml[key] : YAML::Node(), file};
    }

    [[noreturn]] void fail(std::string_view message) const {
        // yaml-cpp counts lines from 0.
        throw SourceError(file, yaml.Mark().line + 1, message);
    }

    /// The entries of a map or a list. A single value counts as a list of one.
    std::vector<Entry> items() const {
        // Items of a list keep the list's own name, while those of a map take their keys. A null
        // value gives no items.
        std::vector<Entry> result;
        if (yaml.IsScalar()) {
            result.push_back(*this);
        }
        for (const auto& item : yaml) {
            const Entry entry = yaml.IsMap() ? Entry{item.first.Scalar(), item.second, file}
                                             : Entry{name, item, file};
            // What a merge key brings in comes first, so that later entries of the same name win.
            for (const Entry& merged : entry.name == "<<" ? entry.items() : std::vector{entry}) {
                result.push_back(merged);
            }
        }
        return result;
    }

    void allowOnly(const std::set<std::string_view>& keys) const {
        // Goes through items(), so keys from a merge key are checked too, and the error names the
        // line of the offending key's value.
        for (const Entry& item : items()) {
            if (!keys.contains(item.name)) {
                item.fail(fmt::format("unknown key \"{}\"", item.name));
            }
        }
    }

    template <typename T>
    T valueOr(T fallback) const {
        // `fallback` doubles as the target of the decoding. It comes back untouched when the entry
        // is empty, while a value of the wrong kind is an error and never the fallback.
        if (*this && !YAML::convert<T>::decode(yaml, fallback)) {
            fail(fmt::format("\"{}\" has the wrong kind of value", name));
        }
        return fallback;
    }

    template <typename Enum>
    Enum enumeratorOr(Enum fallback) const {
        // Names are found by trying the values 0 to 15, so an enumerator numbered 16 or above
        // would be reported as missing.
        constexpr int mostEnumerators = 16;
        for (int value = 0; *this && value < mostEnumerators; ++value) {
            if (engine::enumName(static_cast<Enum>(value)) == text()) {
                return static_cast<Enum>(value);
            }
        }
        if (*this) {
            fail(fmt::format("there is no mode \"{}\"", text()));
        }
        return fallback;
    }

    std::string text() const { return valueOr<std::string>(""); }
    // Turns the name itself into a value, so that valueOr can read a number from it: the key
    // "0.25" of a clip becomes 0.25.
    Entry key() const { return {name, YAML::Node(name), file}; }

    template <typename Parser>
    auto parsedBy(Parser parse) const {
        // The parsers know nothing of files, so their errors gain the file and line here. An empty
        // entry is parsed as empty text.
        try {
            return parse(text());
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
    }
};

/// Named entries in the order first given. A later one of the same name takes its place.
class Section {
public:
    void merge(const Entry& map) {
        for (const Entry& entry : map.items()) {
            if (const int index = indexOf(entry.name); index == Rig::none) {
                entries.push_back(entry);
            } else {
                // Nodes of yaml-cpp are shared handles. Assigning with = would change the tree
                // behind the old one, while reset only points this handle elsewhere. The entry
                // keeps its position, and with it its number.
                entries[index].yaml.reset(entry.yaml);
                entries[index].file = entry.file;
            }
        }
    }

    int indexOf(std::string_view name) const {
        const auto found = std::ranges::find(entries, name, &Entry::name);
        return found == entries.end() ? Rig::none : static_cast<int>(found - entries.begin());
    }

    // `user` is the entry that mentions the name, so the error points at the mention.
    int require(const std::string& name, std::string_view kind, const Entry& user) const {
        const int index = indexOf(name);
        if (index == Rig::none) {
            user.fail(fmt::format("there is no {} \"{}\"", kind, name));
        }
        return index;
    }

    std::vector<Entry> entries;
};

// Numbers are positions in the sections: nodes_.entries[i] becomes rig_.nodes[i], and likewise for
// clips. Nothing may be dropped or reordered between the two, or parents, poses and groups would
// refer to the wrong entries.
class RigReader {
public:
    explicit RigReader(Job& job) {
        gather(job, job.source(), 0);
        // Checked only after the whole chain is gathered, as the name may come from an extended
        // rig.
        if (rig_.sheet.empty()) {
            throw SourceError(job.source(), 1, "the rig names no sheet");
        }
        sheet_.emplace(readSheetOf(rig_, job));
    }

    // To be called once, since it appends to rig_.
    Rig read() {
        for (const Entry& entry : nodes_.entries) {
            rig_.nodes.push_back(readNode(entry));
        }
        for (const Entry& entry : clips_.entries) {
            rig_.clips.push_back(readClip(entry));
        }
        if (rig_.clips.empty()) {
            // Keeps the list of clips from being empty: a rig without any gets one of a second in
            // which nothing is posed.
            rig_.clips.push_back({.name = "rest"});
        }
        readGroups();
        hideAllButShown();
        return rig_;
    }

private:
    void gather(Job& job, const fs::path& file, int depth) {
        const Entry root = load(file);
        root.allowOnly({"extends", "sheet", "simple", "show", "nodes", "poses", "clips", "groups"});
        if (const Entry parent = root["extends"]) {
            if (depth > deepestNesting) {
                parent.fail("the rig extends itself");
            }
            // The extended rig goes in first, so that what this file says is merged over it.
            gather(job, job.input(parent.text() + ".rig"), depth + 1);
        }
        // The fallback is what the extended rig left here, so a file that is silent on these two
        // inherits them.
        rig_.sheet = root["sheet"].valueOr(rig_.sheet);
        rig_.simple = root["simple"].valueOr(rig_.simple);
        // Replaced and not merged: only the `show` of the job's own source counts, as that file is
        // gathered last.
        shown_ = root["show"].items();
        nodes_.merge(root["nodes"]);
        poses_.merge(root["poses"]);
        clips_.merge(root["clips"]);
        groups_.merge(root["groups"]);
    }

    static Entry load(const fs::path& file) {
        const std::string text = readFile(file);
        // Refuses what no content file may hold, such as a second document that the tree below
        // would drop.
        engine::Node::parse(text, file.string());
        try {
            return {"", YAML::Load(text), file};
        } catch (const YAML::Exception& error) {
            throw SourceError(file, error.mark.line + 1, error.msg);
        }
    }

    // A name's position in node.drawings is the number by which samples refer to it, so names are
    // only appended, and once each. An empty name, as from "=none", adds nothing.
    void addDrawing(Rig::Node& node, const std::string& name, const Entry& user) const {
        if (name.empty() || std::ranges::count(node.drawings, name) > 0) {
            return;
        }
        if (!sheet_->find(name)) {
            user.fail(fmt::format("{} has no drawing \"{}\"", rig_.sheet, name));
        }
        node.drawings.push_back(name);
    }

    /// The drawing that gives a node its place, even when the node starts empty.
    std::string firstDrawingOf(const Entry& node) const {
        // `drawing` comes first, then the head of `drawings`, then a drawing named like the node.
        // With `drawing: none` and `drawings: [open, shut]` the place is that of "open".
        if (node["drawing"] && node["drawing"].text() != "none") {
            return node["drawing"].text();
        }
        if (const std::vector<Entry> listed = node["drawings"].items(); !listed.empty()) {
            return listed.front().text();
        }
        return sheet_->find(node.name) ? node.name : "";
    }

    int parentOf(const Entry& node) const {
        const Entry parent = node["parent"];
        return parent ? nodes_.require(parent.text(), "node", parent) : Rig::none;
    }

    glm::vec2 placeOf(const Entry& node, int depth) const {
        // Among n nodes a chain without a loop gets no deeper than n - 1, so going beyond n proves
        // a loop.
        if (depth > std::ssize(nodes_.entries)) {
            node.fail(fmt::format("\"{}\" hangs on itself", node.name));
        }
        const int parent = parentOf(node);
        // The parent is followed even when `at` decides the place, so that a loop among parents is
        // found in that case too.
        const glm::vec2 inherited =
            parent == Rig::none ? glm::vec2(0) : placeOf(nodes_.entries[parent], depth + 1);
        if (node["at"]) {
            const auto at = node["at"].valueOr(std::array<float, 2>{});
            return {at[0], at[1]};
        }
        const Drawing* drawing = sheet_->find(firstDrawingOf(node));
        // A node without a drawing stands where its parent does, and a root without one at (0, 0).
        return drawing ? drawing->pivot : inherited;
    }

    Rig::Node readNode(const Entry& entry) const {
        entry.allowOnly({"parent", "at", "drawing", "drawings", "rest", "lag"});
        Rig::Node node;
        node.name = entry.name;
        node.parent = parentOf(entry);
        node.at = placeOf(entry, 0);
        // Of the words in `rest` only the placement is kept. The starting drawing comes from
        // `drawing`.
        node.rest = entry["rest"].parsedBy(NodePose::parse).placement.value_or(Placement{});
        node.lag = entry["lag"].valueOr(0.0f);
        for (const Entry& drawing : entry["drawings"].items()) {
            addDrawing(node, drawing.text(), drawing);
        }
        if (entry["drawing"].text() != "none") {
            // Often in the list already, in which case addDrawing leaves it alone. With `drawing:
            // none`, restDrawing stays empty.
            node.restDrawing = firstDrawingOf(entry);
            addDrawing(node, node.restDrawing, entry);
        }
        return node;
    }

    // An entry is either the name of a pose or a map of nodes, where `pose` brings in others. An
    // empty entry gives an empty pose. Not const, because the drawings that a pose names are added
    // to their nodes.
    Rig::Pose readPose(const Entry& entry, int depth = 0) {
        if (depth > deepestNesting) {
            entry.fail("the pose brings in itself");
        }
        if (entry.yaml.IsScalar()) {
            return readPose(poses_.entries[poses_.require(entry.text(), "pose", entry)], depth + 1);
        }
        Rig::Pose pose;
        for (const Entry& included : entry["pose"].items()) {
            for (const auto& [node, nodePose] : readPose(included, depth + 1)) {
                // Replaces all that was said of the node and does not blend: with `pose: [a, b]`,
                // a node named by both follows b alone. The nodes written beside `pose` come later
                // and win over both.
                pose[node] = nodePose;
            }
        }
        for (const Entry& item : entry.items()) {
            if (item.name != "pose" && item.name != "ease") {
                const int node = nodes_.require(item.name, "node", item);
                pose[node] = item.parsedBy(NodePose::parse);
                addDrawing(rig_.nodes[node], pose[node].drawing.value_or(""), item);
            }
        }
        // Tested first because parseEase rejects empty text. The ease fills in only where a node
        // has none, included poses among them.
        if (entry["ease"]) {
            const Ease ease = entry["ease"].parsedBy(parseEase);
            for (auto& [node, nodePose] : pose) {
                nodePose.ease = nodePose.ease.value_or(ease);
            }
        }
        return pose;
    }

    Rig::Clip readClip(const Entry& entry) {
        entry.allowOnly({"time", "mode", "base", "keys", "sway"});
        Rig::Clip clip;
        clip.name = entry.name;
        clip.seconds = entry["time"].valueOr(clip.seconds);
        // Written as a negation so that NaN is refused as well, and likewise for the keys below.
        if (!(clip.seconds > 0)) {
            entry.fail("a clip's time must be above 0");
        }
        clip.mode = entry["mode"].enumeratorOr(clip.mode);
        clip.base = readPose(entry["base"]);
        for (const Entry& key : entry["keys"].items()) {
            const float progress = key.key().valueOr(0.0f);
            if (!(progress >= 0 && progress <= 1)) {
                key.fail("keys lie between 0 and 1");
            }
            // Keys are sorted by the map, whatever their order in the file. Two spellings of one
            // number, such as 0.5 and 0.50, share a key, and the later one stays.
            clip.keys[progress] = readPose(key);
        }
        for (const Entry& sway : entry["sway"].items()) {
            clip.sways[nodes_.require(sway.name, "node", sway)] = sway.parsedBy(Sway::parse);
        }
        return clip;
    }

    void readGroups() {
        constexpr int mostGroups = 1024;
        for (const Entry& entry : groups_.entries) {
            const int number = entry.key().valueOr(0);
            if (number < 0 || number >= mostGroups) {
                entry.fail("the group's number is out of range");
            }
            // Grows but never shrinks, as numbers may come in any order. Groups 0 and 3 alone give
            // a list of four, with default groups at 1 and 2.
            rig_.groups.resize(std::max<std::size_t>(rig_.groups.size(), number + 1));
            rig_.groups[number] = readGroup(entry);
        }
        // Without a `groups` section each clip written gets a group of its own, in the order of
        // the clips.
        for (std::size_t i = 0; groups_.entries.empty() && i < clips_.entries.size(); ++i) {
            rig_.groups.push_back(readGroup(clips_.entries[i].key()));
        }
    }

    AnimationGroup readGroup(const Entry& entry) const {
        // A bare name or a list must skip this check: its items carry the group's own name, which
        // is not an allowed key.
        if (entry.yaml.IsMap()) {
            entry.allowOnly({"clips", "mode", "speed", "weights", "then", "cut"});
        }
        const std::vector<Entry> clips = (entry.yaml.IsMap() ? entry["clips"] : entry).items();
        const auto chances = entry["weights"].valueOr(std::vector<float>(clips.size(), 1));
        if (clips.empty() || chances.size() != clips.size()) {
            entry.fail("a group needs clips, and as many weights as clips");
        }

        AnimationGroup group{.name = clips.front().text(),
                             .disableCrossFade = entry["cut"].valueOr(false)};
        float totalChance = 0;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // States hold running totals: weights of 1 and 3 are stored as 1 and 4. When `then` is
            // given, its value is stored in each state instead.
            totalChance += chances[i];
            group.states.push_back({clips_.require(clips[i].text(), "clip", clips[i]),
                                    entry["speed"].valueOr(1.0f),
                                    entry["then"].valueOr(totalChance)});
        }
        group.playMode = entry["mode"].enumeratorOr(usualMode(entry, group));
        return group;
    }

    // Used when the group names no mode. `then` outranks `weights`. Without either, the first clip
    // decides, so clips must be read before groups.
    GroupPlayMode usualMode(const Entry& entry, const AnimationGroup& group) const {
        if (entry["then"]) {
            return GroupPlayMode::PlayOneAndJump;
        }
        if (entry["weights"]) {
            return GroupPlayMode::Weighted;
        }
        return rig_.clips[group.states.front().index].isCyclic() ? GroupPlayMode::FullRandomOnce
                                                                 : GroupPlayMode::Ordered;
    }

    void hideAllButShown() {
        for (Rig::Node& node : rig_.nodes) {
            // Without a `show` list nothing is hidden. With one, a node must be named itself, as
            // showing its parent does not bring it back.
            node.hidden = !shown_.empty();
        }
        for (const Entry& name : shown_) {
            rig_.nodes[nodes_.require(name.text(), "node", name)].hidden = false;
        }
    }

    Rig rig_;
    std::optional<DrawingFile> sheet_;
    Section nodes_;
    Section poses_;
    Section clips_;
    Section groups_;
    std::vector<Entry> shown_;
};

}  // namespace

bool Rig::Clip::isCyclic() const {
    // A ping-pong loop turns round at its end and never jumps to its start, so its two ends need
    // not meet.
    return isLoop(mode) && mode != ClipMode::PingPongLoop;
}

Rig readRig(Job& job) {
    return RigReader(job).read();
}

// Needs no more of the rig than the sheet's name, so RigReader can call it before the nodes are
// read.
DrawingFile readSheetOf(const Rig& rig, Job& job) {
    return {job.input(rig.sheet + ".svg"), job.input(drawingLibrary)};
}

}  // namespace quillon::pipeline
