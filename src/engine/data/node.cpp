#include "engine/data/node.hpp"

#include <fmt/format.h>
#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "engine/runtime/log.hpp"

namespace engine {

namespace {

/// How many nodes the anchors and aliases of one text may copy in all. Each copy is whole, so a
/// few lines of aliases to aliases, or of anchors inside anchors, could otherwise fill the memory.
constexpr std::size_t copiedNodeLimit = 100'000;
/// From this many keys on, a map keeps its keys in a set to find a repeat.
constexpr std::size_t longMap = 16;

}  // namespace

DataError::DataError(std::string_view message) : std::runtime_error(log::carried(message)) {}

/// Builds Nodes straight from the parser's events, which is much quicker than going through its
/// own tree.
class NodeBuilder : public YAML::EventHandler {
public:
    explicit NodeBuilder(std::string file)
        : file_(std::make_shared<const std::string>(std::move(file))),
          document_(make(Node::Kind::Null, {})) {}

    Node take() { return std::move(document_); }
    /// From 1; 0 until the document has begun.
    int firstLine() const { return firstLine_; }

    void OnDocumentStart(const YAML::Mark& mark) override { firstLine_ = mark.line + 1; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        finish(make(Node::Kind::Null, mark), anchor);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        const auto anchored = anchors_.find(anchor);
        if (anchored == anchors_.end()) {
            make(Node::Kind::Null, mark).fail("an alias cannot stand inside its own anchor");
        }
        count(anchored->second.size, make(Node::Kind::Null, mark));
        finish(anchored->second.node, YAML::NullAnchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        Node scalar = make(Node::Kind::Scalar, mark);
        scalar.text_ = value;
        finish(std::move(scalar), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open_.push_back({make(Node::Kind::List, mark), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open_.push_back({make(Node::Kind::Map, mark), anchor});
    }
    void OnSequenceEnd() override { close(); }
    void OnMapEnd() override { close(); }

private:
    struct Anchored {
        Node node;
        std::size_t size;
    };

    struct Open {
        Node node;
        YAML::anchor_t anchor;
        std::optional<Node> key;
        std::vector<Node> merged;
        /// The keys so far, once the map is too long to search them one by one for a repeat.
        std::unordered_set<std::string> keys;
    };

    Node make(Node::Kind kind, const YAML::Mark& mark) const {
        Node node;
        node.kind_ = kind;
        node.line_ = mark.line + 1;
        node.file_ = file_;
        return node;
    }

    void close() {
        Open closed = std::move(open_.back());
        open_.pop_back();
        for (const Node& entry : closed.merged) {
            if (takeKey(closed, entry.key_)) {
                closed.node.children_.push_back(entry);
            }
        }
        finish(std::move(closed.node), closed.anchor);
    }

    static std::size_t countNodes(const Node& node) {
        std::size_t count = 1;
        for (const Node& child : node.children_) {
            count += countNodes(child);
        }
        return count;
    }

    void count(std::size_t copies, const Node& at) {
        copied_ += copies;
        if (copied_ > copiedNodeLimit) {
            at.fail(fmt::format("anchors and aliases copy more than {} nodes", copiedNodeLimit));
        }
    }

    void finish(Node node, YAML::anchor_t anchor) {
        node.key_.clear();
        if (anchor != YAML::NullAnchor) {
            const std::size_t size = countNodes(node);
            count(size, node);
            anchors_.insert_or_assign(anchor, Anchored{node, size});
        }
        if (open_.empty()) {
            document_ = std::move(node);
        } else if (Open& holder = open_.back(); holder.node.isList()) {
            holder.node.children_.push_back(std::move(node));
        } else if (!holder.key) {
            holder.key = std::move(node);
        } else {
            addEntry(holder, *std::exchange(holder.key, std::nullopt), std::move(node));
        }
    }

    /// False when `map` has `key` already. Otherwise a long map counts the key as taken from now
    /// on, so the caller must add an entry of that key.
    static bool takeKey(Open& map, const std::string& key) {
        const std::vector<Node>& entries = map.node.children_;
        if (entries.size() < longMap) {
            return !map.node.find(key);
        }
        if (map.keys.empty()) {
            for (const Node& entry : entries) {
                map.keys.insert(entry.key_);
            }
        }
        return map.keys.insert(key).second;
    }

    static void addEntry(Open& map, const Node& key, Node value) {
        if (key.text() == "<<") {
            map.merged.insert(map.merged.end(), value.entries().begin(), value.entries().end());
            return;
        }
        if (!takeKey(map, key.text())) {
            key.fail(fmt::format("'{}' is given twice", key.text()));
        }
        value.key_ = key.text();
        value.line_ = key.line_;
        map.node.children_.push_back(std::move(value));
    }

    std::shared_ptr<const std::string> file_;
    Node document_;
    std::vector<Open> open_;
    std::map<YAML::anchor_t, Anchored> anchors_;
    std::size_t copied_ = 0;
    int firstLine_ = 0;
};

namespace {

/// Stops the parser where a second document begins.
class SecondDocument : public YAML::EventHandler {
public:
    struct Found {
        int line;  ///< Of its first token, from 1.
    };

    void OnDocumentStart(const YAML::Mark& mark) override { throw Found{mark.line + 1}; }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapEnd() override {}
};

constexpr std::string_view documentStart = "---";
constexpr std::string_view documentEnd = "...";
/// The parser skips it before the first line.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// The lines are looked at as UTF-8, which is what content files are written in. The parser would
/// also take UTF-16 or UTF-32, whose every other byte in these texts is 0, and their markers and
/// directives would get past the looks.
void refuseNulBytes(std::string_view yaml, const std::string& file) {
    if (const std::size_t nul = yaml.find('\0'); nul != std::string_view::npos) {
        throw DataError(
            fmt::format("{}:{}: a byte 0, which a content file, in UTF-8, does not hold", file,
                        std::ranges::count(yaml.substr(0, nul), '\n') + 1));
    }
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isBlankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

bool isMarker(std::string_view line, std::string_view marker) {
    return line.starts_with(marker) &&
           (line.size() == marker.size() ||
            std::string_view(" \t\r").find(line[marker.size()]) != std::string_view::npos);
}

bool isDirective(std::string_view line) {
    return line.starts_with('%');
}

/// Only these, blank lines and comments can stand between two documents.
bool isBoundary(std::string_view line) {
    return isMarker(line, documentStart) || isMarker(line, documentEnd) || isDirective(line);
}

/// True for a line that adds nothing to a document: a boundary with no more than a comment after
/// it, a blank line or a comment.
bool addsNothing(std::string_view line) {
    if (isMarker(line, documentStart) || isMarker(line, documentEnd)) {
        return isBlankOrComment(line.substr(documentStart.size()));
    }
    return isDirective(line) || isBlankOrComment(line);
}

/// `number` is from 1.
[[noreturn]] void refuseDirective(const std::string& file, int number, std::string_view line) {
    constexpr std::size_t longestQuote = 80;
    line = line.substr(0, std::min(line.find_last_not_of(" \t\r") + 1, longestQuote));
    throw DataError(fmt::format("{}:{}: '{}' is a directive, which content files do not take", file,
                                number, line));
}

/// Before the document only comments, directives and its own "---" can stand, so a line there
/// that starts with '%' is a directive. `documentLine` is 0 when the text holds no document.
void refuseLeadingDirectives(std::string_view yaml, const std::string& file, int documentLine) {
    int number = 1;
    for (std::size_t start = yaml.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
         start < yaml.size() && (documentLine == 0 || number < documentLine); ++number) {
        const std::size_t end = std::min(yaml.find('\n', start), yaml.size());
        if (const std::string_view line = yaml.substr(start, end - start); isDirective(line)) {
            refuseDirective(file, number, line);
        }
        start = end + 1;
    }
}

/// A second document would be dropped, so it is refused, unless it holds nothing at all. The
/// error names the line where the first one stopped: the earliest boundary among the lines that
/// lead up to the second one's first token, on line `secondLine`.
void refuseSecondDocument(std::string_view yaml, const std::string& file, int secondLine) {
    const std::vector<std::string_view> lines = splitLines(yaml);
    const auto next = std::min(static_cast<std::size_t>(secondLine), lines.size()) - 1;
    if (std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end(), addsNothing)) {
        return;
    }
    std::size_t stop = next;
    for (std::size_t index = next + 1; index-- > 0;) {
        if (isBoundary(lines[index])) {
            stop = index;
        } else if (index != next && !isBlankOrComment(lines[index])) {
            break;
        }
    }
    const int number = static_cast<int>(stop) + 1;
    if (isDirective(lines[stop])) {
        refuseDirective(file, number, lines[stop]);
    }
    throw DataError(fmt::format("{}:{}: {}, but a content file holds one document", file, number,
                                isMarker(lines[stop], documentEnd)
                                    ? "the document ends here and more follows"
                                    : "a second document starts here"));
}

template <class T, class... Format>
std::optional<T> parseWhole(std::string_view text, Format... format) {
    T value{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, format...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

std::optional<long long> parseInteger(std::string_view text) {
    return text.starts_with("0x") ? parseWhole<long long>(text.substr(2), 16)
                                  : parseWhole<long long>(text);
}

std::optional<double> parseNumber(std::string_view text) {
    if (text == ".nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == ".inf" || text == "-.inf") {
        return std::numeric_limits<double>::infinity() * (text == ".inf" ? 1 : -1);
    }
    if (const auto whole = parseInteger(text)) {
        return static_cast<double>(*whole);
    }
    const auto number = parseWhole<double>(text.substr(text.starts_with('+') ? 1 : 0));
    return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace

DataError Node::oversized(std::string_view file, std::uintmax_t size) {
    return DataError(fmt::format("{}: it is {} bytes, more than the {} that a content file may be",
                                 file, size, longestText));
}

Node Node::parse(std::string_view yaml, std::string file) {
    if (yaml.size() > longestText) {
        throw oversized(file, yaml.size());
    }
    refuseNulBytes(yaml, file);
    NodeBuilder builder(file);
    try {
        std::istringstream stream{std::string(yaml)};
        YAML::Parser parser(stream);
        parser.HandleNextDocument(builder);
        refuseLeadingDirectives(yaml, file, builder.firstLine());
        SecondDocument second;
        parser.HandleNextDocument(second);
    } catch (const SecondDocument::Found& found) {
        refuseSecondDocument(yaml, file, found.line);
    } catch (const YAML::DeepRecursion& error) {
        // The parser's own words for this are "bad file".
        throw DataError(fmt::format("{}:{}: maps and lists nest deeper than the {} that are read",
                                    file, error.mark.line + 1, error.depth() - 1));
    } catch (const YAML::Exception& error) {
        throw DataError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
    }
    return builder.take();
}

bool Node::isNumber() const {
    return isScalar() && parseNumber(text_);
}

const std::string& Node::text() const {
    if (!isScalar() && !isNull()) {
        fail("expected a single value, not a list or a map");
    }
    return text_;
}

bool Node::boolean() const {
    if (text() != "true" && text() != "false") {
        fail(fmt::format("expected true or false, not '{}'", text()));
    }
    return text() == "true";
}

long long Node::integer() const {
    const auto value = parseInteger(text());
    if (!value) {
        fail(fmt::format("expected a whole number, not '{}'", text()));
    }
    return *value;
}

double Node::number() const {
    const auto value = parseNumber(text());
    if (!value) {
        fail(fmt::format("expected a number, not '{}'", text()));
    }
    return *value;
}

const std::vector<Node>& Node::items() const {
    if (!isList() && !isNull()) {
        fail("expected a list");
    }
    return children_;
}

const std::vector<Node>& Node::entries() const {
    if (!isMap() && !isNull()) {
        fail("expected a map");
    }
    return children_;
}

Node Node::keyNode() const {
    Node node;
    node.kind_ = Kind::Scalar;
    node.line_ = line_;
    node.file_ = file_;
    node.text_ = key_;
    return node;
}

const Node* Node::find(std::string_view key) const {
    const auto found = std::ranges::find(entries(), key, &Node::key_);
    return found == children_.end() ? nullptr : &*found;
}

const Node& Node::at(std::string_view key) const {
    const Node* found = find(key);
    if (!found) {
        fail(fmt::format("'{}' is missing", key));
    }
    return *found;
}

void Node::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Node& entry : entries()) {
        if (std::ranges::find(keys, entry.key_) == keys.end()) {
            entry.fail(
                fmt::format("unknown key '{}' (expected {})", entry.key_, fmt::join(keys, ", ")));
        }
    }
}

std::string Node::where() const {
    return fmt::format("{}:{}", file_ ? *file_ : "", line_);
}

void Node::fail(std::string_view message) const {
    throw DataError(fmt::format("{}: {}", where(), message));
}

}  // namespace engine
