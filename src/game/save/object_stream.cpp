/*
 * Turns a graph of records into the bytes of an object stream and back. The writer works from a
 * queue: it starts with the root, and each record that it writes queues the objects it refers to,
 * while inline values are written on the spot. The reader makes a single pass, adds an empty
 * record when an id is first mentioned and fills it once the definition arrives, so references may
 * point forward or in a ring. It numbers links by first mention, so a round trip keeps the shape
 * of a graph but not always the indexes.
 */
#include "game/save/object_stream.hpp"

#include <algorithm>
#include <deque>
#include <istream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>

#include "engine/net/binary_io.hpp"
#include "engine/runtime/log.hpp"

namespace quillon::nrbf {
namespace {

// These numbers stand in the stream itself, so changing one makes existing saves unreadable. A tag
// that is not listed here ends up in Reader::record, which refuses it.
enum class Tag : std::uint8_t {
    header = 0,
    classWithMembersAndTypes = 5,
    typedPrimitive = 8,
    reference = 9,
    null = 10,
    messageEnd = 11,
    library = 12,
    primitiveArray = 15,
    objectArray = 16,
};

enum class MemberKind : std::uint8_t { primitive = 0, object = 2 };
enum class Primitive : std::uint8_t { boolean = 1, byte = 2, int32 = 8, single = 11 };

constexpr std::int32_t libraryId = 1;
// The library has taken 1, so the record at index 0 gets the id 2. As ids are above zero, negating
// one for an inline value always gives a different id.
constexpr std::int32_t firstObjectId = 2;
constexpr std::int32_t noHeaderId = -1;
constexpr std::int32_t majorVersion = 1;
constexpr std::int32_t minorVersion = 0;
// Bounds the recursion of the reader, where a few bytes of input cost several stack frames. Only
// records written inside one another count; references do not add to the depth.
constexpr int maxNesting = 16;

bool isPrimitive(const Value& value) {
    return !std::holds_alternative<std::monostate>(value) && !std::holds_alternative<Link>(value);
}

// Valid only after isPrimitive: a null or a link would come out as int32 here.
Primitive primitiveOf(const Value& value) {
    if (std::holds_alternative<bool>(value)) {
        return Primitive::boolean;
    }
    if (std::holds_alternative<std::uint8_t>(value)) {
        return Primitive::byte;
    }
    return std::holds_alternative<float>(value) ? Primitive::single : Primitive::int32;
}

class Writer {
public:
    Writer(engine::BinaryWriter& out, const Graph& graph) : out_(out), graph_(graph) {}

    void writeStream(std::string_view libraryName) {
        byte(Tag::header);
        // Scheduling the root both queues it as the first record and gives the id that the header
        // has to name.
        int32(schedule(graph_.root));
        int32(noHeaderId);
        int32(majorVersion);
        int32(minorVersion);
        byte(Tag::library);
        int32(libraryId);
        out_.writeString(libraryName);
        // Writing a record may append to the queue, so the loop runs until nothing new turns up.
        // If A and B refer to each other, A queues B, B finds A already scheduled and writes just
        // its id, and the queue runs dry.
        for (; !pending_.empty(); pending_.pop_front()) {
            record(pending_.front(), idOf(pending_.front()));
        }
        byte(Tag::messageEnd);
    }

private:
    static std::int32_t idOf(Link link) {
        return firstObjectId + static_cast<std::int32_t>(link.index);
    }

    std::int32_t schedule(Link link) {
        // The set remembers links for the whole stream, also after they have left the queue; that
        // is what ends a ring and keeps an object from being defined twice.
        if (scheduled_.insert(link).second) {
            pending_.push_back(link);
        }
        return idOf(link);
    }

    void record(Link link, std::int32_t id) {
        const Record& source = graph_.at(link);
        switch (source.kind) {
            case Record::Kind::instance:
            case Record::Kind::inlineValue:
                return instance(source, id);
            case Record::Kind::objectArray:
                return objectArray(source, id);
            case Record::Kind::boolArray:
                return primitiveArray(source, id, Primitive::boolean);
            case Record::Kind::intArray:
                return primitiveArray(source, id, Primitive::int32);
        }
    }

    // The layout puts all descriptions before all values. Members of an int, a null and a float
    // give the kinds 0, 2, 0, then the types 8 and 11 for the two primitives alone, then the
    // library's id, and only then the three values. Reader::instance depends on this order.
    void instance(const Record& source, std::int32_t id) {
        byte(Tag::classWithMembersAndTypes);
        int32(id);
        out_.writeString(source.className);
        int32(static_cast<std::int32_t>(source.values.size()));
        // The count above comes from the values, so there must be as many names as values.
        // Record::add keeps the two in step.
        for (const std::string& name : source.memberNames) {
            out_.writeString(name);
        }
        for (const Value& value : source.values) {
            byte(isPrimitive(value) ? MemberKind::primitive : MemberKind::object);
        }
        for (const Value& value : source.values) {
            if (isPrimitive(value)) {
                byte(primitiveOf(value));
            }
        }
        int32(libraryId);
        for (const Value& value : source.values) {
            isPrimitive(value) ? primitive(value) : object(value);
        }
    }

    void objectArray(const Record& source, std::int32_t id) {
        arrayHeader(Tag::objectArray, source, id);
        for (const Value& value : source.values) {
            object(value);
        }
    }

    void primitiveArray(const Record& source, std::int32_t id, Primitive type) {
        arrayHeader(Tag::primitiveArray, source, id);
        byte(type);
        // Each item is written by its own kind and not by `type`, so a record must hold only items
        // that match its array: a bool takes one byte, an int four, and a stray one would shift
        // all that follows.
        for (const Value& value : source.values) {
            primitive(value);
        }
    }

    void arrayHeader(Tag tag, const Record& source, std::int32_t id) {
        byte(tag);
        int32(id);
        int32(static_cast<std::int32_t>(source.values.size()));
    }

    void object(const Value& value) {
        const Link* link = std::get_if<Link>(&value);
        // A primitive in an object's place has no type declared ahead of it, so its type goes
        // along with it.
        if (isPrimitive(value)) {
            byte(Tag::typedPrimitive);
            byte(primitiveOf(value));
            primitive(value);
        } else if (!link) {
            byte(Tag::null);
        } else if (graph_.at(*link).kind == Record::Kind::inlineValue) {
            // The format marks a record that nothing can refer to with a negative id.
            record(*link, -idOf(*link));
        } else {
            byte(Tag::reference);
            int32(schedule(*link));
        }
    }

    void primitive(const Value& value) {
        switch (primitiveOf(value)) {
            case Primitive::boolean:
                return byte(std::get<bool>(value));
            case Primitive::byte:
                return byte(std::get<std::uint8_t>(value));
            case Primitive::int32:
                return int32(std::get<std::int32_t>(value));
            case Primitive::single:
                out_.write(std::get<float>(value));
                return;
        }
    }

    void int32(std::int32_t value) { out_.write(value); }
    void byte(auto value) { out_.write(static_cast<std::uint8_t>(value)); }

    engine::BinaryWriter& out_;
    const Graph& graph_;
    std::set<Link> scheduled_;
    std::deque<Link> pending_;
};

class Reader {
public:
    explicit Reader(engine::ByteView bytes) : in_(bytes) {}

    Graph readStream() {
        require(Tag{byte()} == Tag::header, "no header");
        // This adds the root's record, still empty, before its definition has been read, so the
        // root always gets index 0.
        graph_.root = linkTo(int32());
        // The header's second id is stepped over unchecked, as are the id and name of a library
        // below.
        int32();
        require(int32() == majorVersion && int32() == minorVersion, "unknown version");
        for (Tag tag{byte()}; tag != Tag::messageEnd; tag = Tag{byte()}) {
            if (tag == Tag::library) {
                int32();
                in_.readString();
            } else {
                record(tag, 0);
            }
        }
        // Every defined id also has a link, so equal sizes mean that the two sets of ids are the
        // same. If the root 2 refers to 3 and only 2 is defined, the sizes are 1 and 2 and the
        // stream is refused.
        require(defined_.size() == links_.size(), "a reference leads nowhere");
        require(in_.remaining() == 0, "bytes follow the end of the message");
        return std::move(graph_);
    }

private:
    static void require(bool condition, const char* problem) {
        if (!condition) {
            throw FormatError(std::string("object stream: ") + problem);
        }
    }

    Link linkTo(std::int32_t id) {
        // The map holds links, which are indexes, and so they stay valid while the graph's vector
        // grows.
        const auto [entry, isNew] = links_.try_emplace(id);
        if (isNew) {
            entry->second = graph_.add({});
        }
        return entry->second;
    }

    Link record(Tag tag, int nesting) {
        require(nesting < maxNesting, "records are nested too deeply");
        const std::int32_t id = int32();
        // The id is claimed before the contents are read, so a record nested inside this one
        // cannot use it again.
        require(defined_.insert(id).second, "an id is used twice");
        Record result;
        if (tag == Tag::classWithMembersAndTypes) {
            result = instance(nesting);
            // Set after the assignment above, which replaces the whole record. The sign of the id
            // is all that tells an inline value from an object.
            result.kind = id < 0 ? Record::Kind::inlineValue : Record::Kind::instance;
        } else if (tag == Tag::objectArray) {
            result.kind = Record::Kind::objectArray;
            std::generate_n(std::back_inserter(result.values), count(),
                            [&] { return object(nesting); });
        } else {
            require(tag == Tag::primitiveArray, "unknown record type");
            result = primitiveArray();
        }
        const Link link = linkTo(id);
        // Stored only now, because reading the members can add records and move the vector; a
        // reference taken earlier could dangle.
        graph_.at(link) = std::move(result);
        return link;
    }

    Record instance(int nesting) {
        Record result;
        result.className = in_.readString();
        const std::size_t memberCount = count();
        std::generate_n(std::back_inserter(result.memberNames), memberCount,
                        [&] { return in_.readString(); });
        const engine::ByteView kinds = in_.take(static_cast<std::int64_t>(memberCount));
        const auto isPrimitiveKind = [](std::uint8_t kind) {
            return static_cast<MemberKind>(kind) == MemberKind::primitive;
        };
        // One type byte for each primitive member, so the iterator below, which advances only on
        // those, ends exactly with the types.
        const engine::ByteView types = in_.take(std::ranges::count_if(kinds, isPrimitiveKind));
        int32();
        auto type = types.begin();
        for (const std::uint8_t kind : kinds) {
            if (isPrimitiveKind(kind)) {
                result.values.push_back(primitive(static_cast<Primitive>(*type++)));
            } else {
                require(static_cast<MemberKind>(kind) == MemberKind::object, "unknown member kind");
                result.values.push_back(object(nesting));
            }
        }
        return result;
    }

    Record primitiveArray() {
        const std::size_t length = count();
        const Primitive type{byte()};
        // Record has a kind for arrays of these two types only, so a byte or float array is
        // refused even though the types are known.
        require(type == Primitive::boolean || type == Primitive::int32, "unknown array type");
        Record result;
        result.kind = type == Primitive::boolean ? Record::Kind::boolArray : Record::Kind::intArray;
        std::generate_n(std::back_inserter(result.values), length, [&] { return primitive(type); });
        return result;
    }

    Value object(int nesting) {
        switch (const Tag tag{byte()}) {
            case Tag::null:
                return {};
            case Tag::reference:
                return linkTo(int32());
            case Tag::typedPrimitive:
                return primitive(Primitive{byte()});
            default:
                // Any other tag must open a record written in place, one level deeper. Tags that
                // open none, such as the end of the message, are refused there.
                return record(tag, nesting + 1);
        }
    }

    Value primitive(Primitive type) {
        switch (type) {
            case Primitive::boolean:
                // Any byte but 0 reads as true, though the writer only makes 0 and 1.
                return byte() != 0;
            case Primitive::byte:
                return byte();
            case Primitive::int32:
                return int32();
            case Primitive::single:
                return in_.read<float>();
        }
        // Reached when the type byte came from the stream and matches none of the four
        // enumerators.
        throw FormatError("object stream: unknown primitive type");
    }

    /// Every item takes at least a byte, which bounds what a forged count can allocate.
    std::size_t count() {
        // Read as unsigned, a count of -1 becomes 4294967295 and fails the same comparison as one
        // that is too large.
        const auto value = static_cast<std::uint32_t>(int32());
        require(value <= in_.remaining(), "a count exceeds the stream");
        return value;
    }

    std::int32_t int32() { return in_.read<std::int32_t>(); }
    std::uint8_t byte() { return in_.read<std::uint8_t>(); }

    engine::MemoryReader in_;
    Graph graph_;
    std::map<std::int32_t, Link> links_;
    std::set<std::int32_t> defined_;
};

}  // namespace

FormatError::FormatError(std::string_view message)
    : std::runtime_error(engine::log::carried(message)) {}

void Record::add(std::string name, Value value) {
    memberNames.push_back(std::move(name));
    values.push_back(value);
}

// The position of the name is also that of the value. Arrays have no names, so asking one for a
// member throws; if a name occurs twice, the first wins.
const Value& Record::member(std::string_view name) const {
    const auto found = std::ranges::find(memberNames, name);
    if (found == memberNames.end()) {
        throw FormatError("object stream: " + className + " has no member " + std::string(name));
    }
    return values[static_cast<std::size_t>(found - memberNames.begin())];
}

Link Graph::add(Record record) {
    // This may move the records, so a reference from `at` must not be kept across an add; a link
    // may.
    records.push_back(std::move(record));
    return Link{records.size() - 1};
}

void write(std::ostream& out, const Graph& graph, std::string_view libraryName) {
    engine::BinaryWriter bytes;
    Writer(bytes, graph).writeStream(libraryName);
    out << engine::textOf(bytes.bytes());
}

Graph read(std::istream& in) {
    // Takes all that is left in the stream, and has to outlive the reader, which works on a view
    // of these bytes.
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    try {
        return Reader(engine::bytesOf(bytes)).readStream();
    } catch (const engine::ReadError& error) {
        // A stream that is cut short shows up as a ReadError of the engine; callers then need to
        // handle just one type.
        throw FormatError(std::string("object stream: ") + error.what());
    }
}

}  // namespace quillon::nrbf
